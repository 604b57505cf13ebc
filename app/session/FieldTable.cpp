/*
 * Builds the field table once from a fixed row array and answers every question about it: lookups
 * by control, stored name or check line, the dispatch check and the change detection.
 * MissingFields walks the rows in order, sorting empty bound fields into the required or
 * recommended list by their Need and adding partner-row and reversed-period lines. It then appends
 * one line per exceeded limit. CheckLines stacks these lists under their headings, and
 * CheckLineControl maps any such line back to the control to focus. ChangedControl compares two
 * form states row by row.
 */
#include "FieldTable.h"

#include "SketchForm.h"
#include "Strings.h"

namespace {

using F = TSketchForm;
using K = TFieldKind;

// Shared by both period dates; it holds no '|', so StatusText shows all of it.
const QString PeriodHint = QStringLiteral(
    "Laufzeit für das geplante Vorhaben. Ohne Eintrag in diesem Feld können Sie in der "
    "Kalkulation (Skizze4) keine Eingaben machen. ");

// One row: control, page, kind, label, number, length, stored name, hint, marker, accessible
// name, then the binding, the dispatch check and the spelling check.
struct TRow
{
    const char* control;
    int page;
    TFieldKind kind;
    const char* label;
    const char* number;
    int maxLength;
    const char* stored;
    QString hint;
    // A pointer so that rows without a marker can pass nullptr; Make turns that into an empty
    // string.
    const QString* marker;
    const char* accessible;
    // The defaults let a row stop after the accessible name, as the tables, amounts and optional
    // fields do; such rows are unbound, unchecked and not spell-checked.
    QString TSketchForm::*text = nullptr;
    double TSketchForm::*date = nullptr;
    TFieldNeed need = TFieldNeed::None;
    const char* checkLine = nullptr;
    QString TSketchForm::*onlyWithChoice = nullptr;
    bool spellChecked = false;
};

// Control names and numbers are read as Latin-1; labels, accessible names and check lines as
// UTF-8, since they hold umlauts. The stored name becomes a QByteArray, so the grids' "" gives an
// empty one.
TField Make(const TRow& r)
{
    TField f;
    f.Control = QString::fromLatin1(r.control);
    f.Page = r.page;
    f.Kind = r.kind;
    f.Label = QString::fromUtf8(r.label);
    f.Number = QString::fromLatin1(r.number);
    f.MaxLength = r.maxLength;
    f.Stored = r.stored;
    f.Hint = r.hint;
    // The marker text is copied here, so the field does not depend on the pointer afterwards.
    f.Marker = r.marker ? *r.marker : QString();
    f.AccessibleName = QString::fromUtf8(r.accessible);
    f.Text = r.text;
    f.DateValue = r.date;
    f.Need = r.need;
    // Rows without a check line get an empty CheckLine, which ByCheckLine never matches.
    f.CheckLine = r.checkLine ? QString::fromUtf8(r.checkLine) : QString();
    f.OnlyWithChoice = r.onlyWithChoice;
    f.SpellChecked = r.spellChecked;
    return f;
}

QList<TField> Build()
{
    // Converts the UTF-8 hint literals; the default-built QString() hints stay empty.
    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    constexpr auto Req = TFieldNeed::Required;
    constexpr auto Rec = TFieldNeed::Recommended;
    constexpr bool Spell = true;
    const QString* s115 = &Strings::S115;
    const QString* s130 = &Strings::S130;
    const QString* s131 = &Strings::S131;
    const QString* s132 = &Strings::S132;
    const QString* s133 = &Strings::S133;
    // The array order is the page and tab order; MissingFields lists, and ChangedControl reports,
    // in this order, so moving a row changes which line or control comes first.
    const TRow rows[] = {
        // Page 1: applicant and project.
        {"CmbPT", 0, K::AgencyList, "Projektträger", "0001", 0, "Z_0001", S("Projektträger"), s115,
         "Projektträger (0001)", &F::Agency, nullptr, Req, "  Basis-Daten : 0001"},
        {"EditStartDatum", 0, K::Date,
         "für das im folgenden beschriebene Vorhaben für den "
         "Planzeitraum  vom",
         "", 0, "Z_0801", PeriodHint, s115, "Planzeitraum vom", nullptr, &F::StartDate, Req,
         "  Basis-Daten : vom"},
        {"EditEndDatum", 0, K::Date, "bis", "", 0, "Z_0802", PeriodHint, s115, "Planzeitraum bis",
         nullptr, &F::EndDate, Req, "  Basis-Daten : bis"},
        {"Edit0100", 0, K::Memo, "Thema", "0100", 240, "Z_0100",
         S(" Vorhaben (Thema, max. 240 Zeichen) "), s115, "Thema (0100)", &F::Topic, nullptr, Req,
         "  Basis-Daten : 0100", nullptr, Spell},
        {"Edit0110", 0, K::Memo, "Name der Institution", "0110", 160, "Z_0110",
         S(" Rechtsverbindlicher Name des/der Antragsteller(s)/(in)"), s115,
         "Name der Institution (0110)", &F::Institution, nullptr, Req, "  Basis-Daten : 0110",
         nullptr, Spell},
        {"Edit0120", 0, K::Text, "Straße", "0120", 80, "Z_0120", S(" Straße"), s115,
         "Straße (0120)", &F::Street, nullptr, Req, "  Basis-Daten : 0120"},
        {"Edit0130", 0, K::PostCode, "Postfach", "0130", 12, "Z_0130", S(" Postfach"), s130,
         "Postfach (0130)", &F::PostBox, nullptr, Rec, "  Basis-Daten : 0130"},
        {"Edit150a", 0, K::PostCode, "Postleitzahl", "0150", 5, "Z_0150a", S(" Postleitzahl"), s115,
         "Postleitzahl (0150)", &F::Postcode, nullptr, Req, "  Basis-Daten : 0150"},
        {"Edit160a", 0, K::Text, "Ort", "0160", 30, "Z_0160a", S(" Ort"), s115, "Ort (0160)",
         &F::Town, nullptr, Req, "  Basis-Daten : 0160"},
        {"Edit0260n", 0, K::Text, "Projektleitung Name", "0260", 30, "Z_0260n",
         S(" Name des Projektleiters"), s115, "Projektleitung Name (0260)", &F::LeaderName, nullptr,
         Req, "  Basis-Daten : 0260 Name"},
        {"Edit0260v", 0, K::Text, "Vorname", "", 20, "Z_0260v", S(" Vorname des Projektleiters"),
         s115, "Vorname", &F::LeaderFirstName, nullptr, Req, "  Basis-Daten : 0260 Vorname"},
        {"Edit0260g", 0, K::Text, "akad. Grad", "", 20, "Z_0260g",
         S(" akad. Grad des Projektleiters"), nullptr, "akad. Grad", &F::LeaderTitle},
        {"Edit0270", 0, K::Phone, "Telefon (mit Vorwahl-Nr.)", "0270", 25, "Z_0270",
         S(" Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-0|Telefonnummer des "
           "Projektleiters"),
         s115, "Telefon (mit Vorwahl-Nr.) (0270)", &F::Phone, nullptr, Req, "  Basis-Daten : 0270"},
        {"EditMail", 0, K::Text, "E-Mail-Adresse der Projektleitung", "0280", 50, "Z_0280",
         S(" E-Mail-Adresse der Projektleitung"), nullptr,
         "E-Mail-Adresse der Projektleitung (0280)", &F::Email},
        {"EditFax", 0, K::Phone, "Fax  (mit Vorwahl-Nr.)", "0281", 25, "Z_0281",
         S(" Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-99|Faxnummer des "
           "Projektleiters"),
         nullptr, "Fax (mit Vorwahl-Nr.) (0281)", &F::Fax},
        // Page 2: project description.
        {"CmbBekanntmachung", 1, K::YesNo, "Skizze wird aufgrund einer Bekanntmachung eingereicht:",
         "", 1, "Z_CmbBekanntMach", QString(), nullptr,
         "Skizze wird aufgrund einer Bekanntmachung eingereicht (1 = Ja, 2 = Nein)",
         &F::CallChoice},
        {"EditBekanntmachung", 1, K::Text, "Bezeichnung der Bekanntmachung", "", 80,
         "Z_BekanntMach", S(" Bezeichnung der Bekanntmachung"), s115,
         "Bezeichnung der Bekanntmachung", &F::CallTitle, nullptr, Req,
         "  Projektbeschreibung : Bezeichnung der Bekanntmachung", &F::CallChoice, Spell},
        {"CmbVLProjektes", 1, K::YesNo, "Skizze ist Teil eines geplanten Verbund-/Leit-Projektes:",
         "", 1, "Z_CmbVLProjektes", QString(), nullptr,
         "Skizze ist Teil eines geplanten Verbund-/Leit-Projektes (1 = Ja, 2 = Nein)",
         &F::JointChoice},
        {"EditVLProjektes", 1, K::Text, "Bezeichnung des Verbund-/Leit-Projektes:", "", 80,
         "Z_VLProjektes", S(" Bezeichnung des Verbund-/Leit-Projektes:"), s115,
         "Bezeichnung des Verbund-/Leit-Projektes", &F::JointTitle, nullptr, Req,
         "  Projektbeschreibung : Bezeichnung des Verbund-/Leit-Projektes", &F::JointChoice, Spell},
        {"Memo0900", 1, K::Memo, "Kurzbeschreibung (max. 2000 Zeichen)", "", 2000, "Z_0900",
         S(" Kurzbeschreibung"), s115, "Kurzbeschreibung (max. 2000 Zeichen)", &F::Description,
         nullptr, Req, "  Projektbeschreibung : Kurzbeschreibung ", nullptr, Spell},
        {"CheckBoxUnterlagen", 1, K::CheckBox,
         "Zusätzliche Unterlagen zur Beschreibung des Vorhabens sind beigefügt", "", 0,
         "Z_Unterlagen", QString(), nullptr,
         "Zusätzliche Unterlagen zur Beschreibung des Vorhabens sind beigefügt"},
        // Page 3: finance, years, partners, place and date.
        {"DecEditPersonal", 2, K::Amount, "Personalmittel", "", 15, "Z_0824", S(" Personalmittel"),
         s131, "Personalmittel"},
        {"DecEditSach", 2, K::Amount, "Sachmittel", "", 15, "Z_0847", S(" Sachmittel"), s131,
         "Sachmittel"},
        {"FinanzGrid", 2, K::Grid, "Gesamtmittel", "", 0, "", S(" Finanzierung des Vorhabens"),
         s133,
         "Finanzierungsübersicht: Gesamtmittel, Eigenmittel, Drittmittel/Einnahmen, "
         "Fördermittel, Förderquote"},
        {"ZuwendungGrid", 2, K::Grid, "V&erteilung der Fördermittel auf die Jahre", "", 0, "",
         S(" Verteilung der Fördermittel auf die Jahre"), s132,
         "Verteilung der Fördermittel auf die Jahre"},
        {"PartnerGrid", 2, K::Grid, "Bei &Verbund-/Leitprojekten: Projektpartner(innen)", "", 0, "",
         S(" Projektpartner(innen) bei Verbund-/Leitprojekten"), nullptr,
         "Bei Verbund-/Leitprojekten: Projektpartner(innen)"},
        {"EditOrt", 2, K::Text, "&Ort", "", 50, "Z_6_Ort", S(" Ort"), s115, "Ort", &F::Place,
         nullptr, Req, "  Finanzdaten und Partner : Ort"},
        {"DateEdit_Date", 2, K::Date, "Da&tum", "", 0, "Z_6_Date", S(" Datum"), s115, "Datum",
         nullptr, &F::SignDate, Req, "  Finanzdaten und Partner : Datum"},
    };
    QList<TField> fields;
    for (const TRow& row : rows)
        fields.append(Make(row));
    return fields;
}

} // namespace

QString TField::StatusText() const
{
    // Keeps only the part before the first '|'. For example, the phone hint yields "
    // Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-0"; a hint without '|' is kept whole.
    QString text = Hint.section(u'|', 0, 0);
    // Without a marker no trailing blank is added.
    if (!Marker.isEmpty())
        text += u' ' + Marker;
    return text;
}

QString TField::Title() const
{
    // With Number "0100" and AccessibleName "Thema (0100)", the suffix " (0100)" has 7 characters
    // and chopping leaves "Thema". An empty Number keeps the whole name.
    const QString number = QStringLiteral(" (%1)").arg(Number);
    return !Number.isEmpty() && AccessibleName.endsWith(number)
               ? AccessibleName.chopped(number.size())
               : AccessibleName;
}

bool TField::Empty(const TSketchForm& form) const
{
    // Only a string with no characters at all is empty; blanks count as content.
    if (Text)
        return (form.*Text).isEmpty();
    if (DateValue)
        return form.*DateValue == 0;
    // Unbound rows (tables, amounts, the check box) never count as empty.
    return false;
}

const QList<TField>& TFieldTable::Fields()
{
    // A function-local static, built on the first call only; the pointers the lookups return point
    // into it and stay valid for the program's lifetime.
    static const QList<TField> fields = Build();
    return fields;
}

const TField* TFieldTable::ByControl(const QString& control)
{
    // Linear search; the first row with that control name wins.
    for (const TField& field : Fields()) {
        if (field.Control == control)
            return &field;
    }
    return nullptr;
}

const TField* TFieldTable::ByStored(const QByteArray& stored)
{
    for (const TField& field : Fields()) {
        // An empty name never matches, so the grids, whose Stored is empty, cannot be found this
        // way.
        if (!stored.isEmpty() && field.Stored == stored)
            return &field;
    }
    return nullptr;
}

const TField* TFieldTable::ByCheckLine(const QString& line)
{
    // The reversed-period line has no row of its own and is attributed to the end date.
    if (line == ReversedPeriodLine)
        return ByControl(QStringLiteral("EditEndDatum"));
    for (const TField& field : Fields()) {
        // An empty line never matches, so the empty CheckLine of unchecked rows cannot match it.
        if (!line.isEmpty() && field.CheckLine == line)
            return &field;
    }
    return nullptr;
}

QString TFieldTable::CheckLineTitle(const QString& line)
{
    const TField* field = ByCheckLine(line);
    // The words after " : ". For "  Basis-Daten : 0100" that is "0100"; "Thema" does not start
    // with it, so "Thema" is returned. For "  Finanzdaten und Partner : Ort", EditOrt's title
    // "Ort" does start with "Ort", so nothing is shown.
    const QString named = line.section(QStringLiteral(" : "), 1).trimmed();
    return field && !field->Title().startsWith(named) ? field->Title() : QString();
}

namespace {

// CheckLineControl recognises partner lines by the text before '%' ("Partner "), so that prefix
// must stay unique among the finance lines.
const QString PartnerLine = QStringLiteral("Partner %1: Name fehlt");
const QString NegativeLine = QStringLiteral("negativer Betrag: %1");

// The amounts beyond their limits, each naming its field.
QStringList LimitLines(const TSketchForm& form)
{
    using namespace TFieldTable;
    QStringList lines;
    const QStringList columns = {QStringLiteral("Gesamtmittel"), QStringLiteral("Eigenmittel"),
                                 QStringLiteral("Drittmittel/Einnahmen"),
                                 QStringLiteral("Fördermittel"), QStringLiteral("Förderquote")};
    // Each exceeded limit gives one line, except Negative, which gives one line per negative
    // amount.
    for (const TLimit limit : form.ExceededLimits()) {
        switch (limit) {
        case TLimit::YearsOverFunding:
            lines.append(FinancePrefix +
                         QStringLiteral("Verteilung auf die Jahre übersteigt die Fördermittel"));
            break;
        case TLimit::QuotaOver100:
            lines.append(FinancePrefix + QStringLiteral("Förderquote über 100 %"));
            break;
        case TLimit::FundingOverTotal:
            lines.append(FinancePrefix + QStringLiteral("Fördermittel über den Gesamtmitteln"));
            break;
        case TLimit::Negative:
            if (form.Personnel < 0)
                lines.append(FinancePrefix + NegativeLine.arg(QStringLiteral("Personalmittel")));
            if (form.Material < 0)
                lines.append(FinancePrefix + NegativeLine.arg(QStringLiteral("Sachmittel")));
            // The names in columns are indexed by finance column, in grid order.
            for (int column = 0; column < TSketchForm::FinanceColumnCount; ++column) {
                if (form.FinanceValue(column) < 0)
                    lines.append(FinancePrefix + NegativeLine.arg(columns[column]));
            }
            // One line per negative year amount, named by its year heading; a missing heading
            // gives an empty name.
            for (int column = 0; column < form.YearAmounts.size(); ++column) {
                if (form.CellValue(form.YearAmounts[column]) < 0)
                    lines.append(FinancePrefix +
                                 NegativeLine.arg(QStringLiteral("Fördermittel ") +
                                                  form.YearHeadings.value(column)));
            }
            break;
        }
    }
    return lines;
}

} // namespace

// The order is required, limits, recommended. A line holding one blank follows the first two lists
// only, so nothing trails the last list; with only recommended entries there is no separator at
// all.
QStringList TFieldTable::CheckLines(const TMissingFields& missing)
{
    QStringList lines;
    if (!missing.required.isEmpty()) {
        lines.append(RequiredHeading);
        lines.append(missing.required);
        lines.append(QStringLiteral(" "));
    }
    if (!missing.limits.isEmpty()) {
        lines.append(LimitsHeading);
        lines.append(missing.limits);
        lines.append(QStringLiteral(" "));
    }
    if (!missing.recommended.isEmpty()) {
        lines.append(RecommendedHeading);
        lines.append(missing.recommended);
    }
    return lines;
}

QString TFieldTable::CheckLineControl(const QString& line)
{
    // Row lines, including the reversed period, are resolved through the table first.
    if (const TField* field = ByCheckLine(line))
        return field->Control;
    if (!line.startsWith(FinancePrefix))
        return QString();
    const QString named = line.mid(FinancePrefix.size());
    if (named.startsWith(PartnerLine.section(u'%', 0, 0)))
        return QStringLiteral("PartnerGrid");
    // "Jahre" catches the years-over-funding line. The trailing blank in "Fördermittel " separates
    // negative year amounts ("Fördermittel 2024") from the negative finance column "negativer
    // Betrag: Fördermittel", which falls through to FinanzGrid.
    if (named.contains(QStringLiteral("Jahre")) ||
        named.startsWith(NegativeLine.arg(QStringLiteral("Fördermittel "))))
        return QStringLiteral("ZuwendungGrid");
    if (named == NegativeLine.arg(QStringLiteral("Personalmittel")))
        return QStringLiteral("DecEditPersonal");
    if (named == NegativeLine.arg(QStringLiteral("Sachmittel")))
        return QStringLiteral("DecEditSach");
    // Everything else under the finance prefix: quota, funding over total and negative finance
    // columns.
    return QStringLiteral("FinanzGrid");
}

TMissingFields TFieldTable::MissingFields(const TSketchForm& form)
{
    TMissingFields missing;
    for (const TField& field : Fields()) {
        // A partner row with what the user typed but without a name.
        if (field.Control == u"PartnerGrid") {
            for (int row = 0; row < form.Partners.size(); ++row) {
                const TPartnerRow& partner = form.Partners[row];
                if (partner.Name.isEmpty() && !(partner.Inst.isEmpty() && partner.Ort.isEmpty()))
                    missing.required.append(FinancePrefix + PartnerLine.arg(row + 1));
            }
        }
        if (field.Need == TFieldNeed::None)
            continue;
        // The selection must be exactly the string "1"; "2" or an empty selection skips the field.
        if (field.OnlyWithChoice && form.*field.OnlyWithChoice != u'1')
            continue;
        if (field.Empty(form)) {
            (field.Need == TFieldNeed::Required ? missing.required : missing.recommended)
                .append(field.CheckLine);
        }
        // Added independently of emptiness, so it directly follows the end date's own line.
        if (field.DateValue == &TSketchForm::EndDate && !form.PeriodInOrder())
            missing.required.append(ReversedPeriodLine);
    }
    // The limits are computed once, after all rows.
    missing.limits = LimitLines(form);
    return missing;
}

// Each row is compared by where its value lives; unbound rows need their own branch, matched by
// kind or control name. A row with no branch never differs.
QString TFieldTable::ChangedControl(const TSketchForm& before, const TSketchForm& after)
{
    for (const TField& field : Fields()) {
        bool differs = false;
        // Bound rows are tested first, so a bound row never reaches the control-name branches.
        if (field.Text)
            differs = before.*field.Text != after.*field.Text;
        else if (field.DateValue)
            differs = before.*field.DateValue != after.*field.DateValue;
        else if (field.Kind == TFieldKind::CheckBox)
            differs = before.Enclosures != after.Enclosures;
        else if (field.Control == u"DecEditPersonal")
            differs = before.Personnel != after.Personnel;
        else if (field.Control == u"DecEditSach")
            differs = before.Material != after.Material;
        else if (field.Control == u"FinanzGrid")
            differs = before.Finance != after.Finance || before.Entered != after.Entered ||
                      before.Currency != after.Currency;
        else if (field.Control == u"ZuwendungGrid")
            differs = before.YearAmounts != after.YearAmounts ||
                      before.KeptYearAmounts != after.KeptYearAmounts;
        else if (field.Control == u"PartnerGrid")
            differs = before.Partners != after.Partners;
        if (differs)
            return field.Control;
    }
    return QString();
}
