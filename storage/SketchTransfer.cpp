/*
 * Moves a sketch between a variable table and a TSketchForm. FillForm clears the form and reads
 * the variables in a fixed order. The currency comes first, so a DM sketch is filled in DM and
 * converted to EUR only at the end, after the period has built the year columns. CollectForm
 * queues every write in a TWriter, which in strict mode throws TStorageError on a text it cannot
 * store before anything reaches the table. It then applies the whole queue and returns the bar
 * code it wrote. Texts pass through Cp1252, and HeldText is the lossy path used for lenient
 * saving.
 */
#include "SketchTransfer.h"

#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "Randname.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "StorageError.h"
#include "VarTab.h"

#include <cmath>
#include <vector>

namespace SketchTransfer {

// Four-digit, zero-padded suffix: partner 7 gives "0007", so its name variable is
// Z_PartnerName0007; numbers above 9999 keep all their digits.
QByteArray PartnerSuffix(int n)
{
    return QByteArray::number(n).rightJustified(4, '0');
}

// Same padding for years: 2024 stays "2024", which is why FillForm looks for year names of exactly
// ten characters (Z_0864 plus four digits).
QByteArray YearSuffix(int year)
{
    return QByteArray::number(year).rightJustified(4, '0');
}

// Lossy encoding for lenient saving. When the whole text cannot be encoded, each character outside
// Cp1252 becomes "?" and the text is encoded again. Bytes 0 to 3 are then dropped and the result
// is cut to TVarTab::MaxValueLength, so it fits where TWriter::Text would throw.
QByteArray HeldText(const QString& text)
{
    QByteArray bytes;
    if (!Cp1252::FromUnicode(text, &bytes)) {
        QString held;
        held.reserve(text.size());
        // toUcs4 joins surrogate pairs, so a character outside the basic plane is replaced by a
        // single "?", not two.
        for (const char32_t c : text.toUcs4())
            held += Cp1252::CanEncode(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
        Cp1252::FromUnicode(held, &bytes);
    }
    bytes.removeIf([](char b) { return b >= '\0' && b <= '\x03'; });
    bytes.truncate(TVarTab::MaxValueLength);
    return bytes;
}

namespace {

// ---- reading ----

class TReader
{
public:
    explicit TReader(TFileProcessor& file) : file_(file) {}

    // GetValue is called without a target here; a result above 0 is taken as the variable being
    // present.
    bool Has(const QByteArray& name) { return file_.GetValue(name) > 0; }

    // The text, or an empty text when absent.
    QString Text(const QByteArray& name)
    {
        QByteArray value;
        return file_.GetValue(name, &value) > 0 ? Cp1252::ToUnicode(value) : QString();
    }

    // The number, or nothing when absent; a stored text that is no finite number reads as 0.
    std::optional<double> Number(const QByteArray& name)
    {
        double value = 0.0;
        if (!file_.GetFloat(name, &value))
            return std::nullopt;
        // A present value that is NaN or infinite becomes 0 rather than nothing, so it still
        // counts as present, for example as a kept year amount.
        return std::isfinite(value) ? value : 0.0;
    }

    // The date as a date field takes it: the whole day; a value of 0 or less, or one that is
    // no calendar date, leaves the field empty.
    double Date(const QByteArray& name)
    {
        double value = 0.0;
        // The GetDate result is ignored: for an absent variable value stays 0, which leaves the
        // field empty.
        file_.GetDate(name, &value);
        const QDate day = DateValue::ToDate(value);
        return day.isValid() ? DateValue::FromDate(day) : 0.0;
    }

private:
    TFileProcessor& file_;
};

// A selection of the two yes/no lists: "1", "2" or no selection.
QString Choice(const QString& stored)
{
    // Any other stored text, such as "3" or " ", is dropped so the list shows no selection.
    return stored == u'1' || stored == u'2' ? stored : QString();
}

// ---- writing ----

// The writes of CollectForm, checked completely before the first one reaches the table.
class TWriter
{
public:
    // Lenient mode replaces what cannot be stored (HeldText) instead of throwing. In strict mode a
    // throw happens before Apply, so a failed save leaves the table as it was.
    explicit TWriter(bool lenient) : lenient_(lenient) {}

    void Text(const QByteArray& name, const QString& text)
    {
        if (lenient_) {
            writes_.push_back({name, Kind::Text, HeldText(text), 0.0});
            return;
        }
        QByteArray bytes;
        qsizetype bad = 0;
        if (!Cp1252::FromUnicode(text, &bytes, &bad)) {
            // bad is the index of the first character that failed; a high surrogate takes its low
            // partner along so the message shows the whole character.
            const QString character = text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1);
            throw TStorageError(
                QStringLiteral("Das Zeichen \"%1\" in \"%2\" kann nicht gespeichert werden. "
                               "Bitte ersetzen Sie es.")
                    .arg(character, QString::fromLatin1(name)));
        }
        // Bytes 0 to 3 are refused, the same bytes HeldText drops in lenient mode.
        if (bytes.contains('\0') || bytes.contains('\x01') || bytes.contains('\x02') ||
            bytes.contains('\x03'))
            throw TStorageError(
                QStringLiteral("Der Text von \"%1\" enthält Steuerzeichen, die nicht gespeichert "
                               "werden können.")
                    .arg(QString::fromLatin1(name)));
        // The length in the message is the byte count after encoding.
        if (bytes.size() > TVarTab::MaxValueLength)
            throw TStorageError(
                QStringLiteral("Der Text von \"%1\" ist %2 Zeichen lang; gespeichert werden "
                               "können höchstens %3 Zeichen.")
                    .arg(QString::fromLatin1(name))
                    .arg(bytes.size())
                    .arg(TVarTab::MaxValueLength));
        writes_.push_back({name, Kind::Text, bytes, 0.0});
    }
    // Raw bytes skip every check; in this file they carry only fixed values: the bar code,
    // currency codes, box marks and empty partner texts.
    void Bytes(const QByteArray& name, const QByteArray& bytes)
    {
        writes_.push_back({name, Kind::Text, bytes, 0.0});
    }
    void Number(const QByteArray& name, double value)
    {
        writes_.push_back({name, Kind::Number, {}, value});
    }
    void Date(const QByteArray& name, double value)
    {
        writes_.push_back({name, Kind::Date, {}, value});
    }

    // Called only after every write has been queued, so no strict check can throw any more once
    // the table starts changing.
    void Apply(TFileProcessor& file) const
    {
        for (const Write& w : writes_) {
            switch (w.kind) {
            case Kind::Text:
                file.SetText(w.name, w.text);
                break;
            case Kind::Number:
                file.SetFloat(w.name, w.number);
                break;
            case Kind::Date:
                file.SetDate(w.name, w.number);
                break;
            }
        }
    }

private:
    enum class Kind
    {
        Text,
        Number,
        Date
    };
    struct Write
    {
        QByteArray name;
        Kind kind;
        QByteArray text;
        double number;
    };
    bool lenient_ = false;
    std::vector<Write> writes_;
};

// Variable names in the order of TSketchForm::FinanceColumn: total, own funds, external funds,
// funding, quota.
const QByteArray FinanceNames[TSketchForm::FinanceColumnCount] = {"Z_0861", "Z_0862", "Z_0863",
                                                                  "Z_0864", "Z_Fquote"};

} // namespace

TFillResult FillForm(TFileProcessor& file, TSketchForm& form, const QStringList* agencies)
{
    TReader in(file);
    // Clearing first gives every field the file lacks its new-sketch value (EUR, quota entered,
    // empty tables).
    form.Clear();

    // 1. Currency: a DM sketch is filled in DM and converted at the end.
    if (in.Text("Z_Currency") == TSketchForm::Dm)
        form.ConvertCurrency(TSketchForm::Dm, false);

    // 2. The amount displays of page 1.
    form.DisplayFunding = in.Number("Z_0864").value_or(0.0);
    form.DisplayQuota = in.Number("Z_Fquote").value_or(0.0);
    form.DisplayTotal = in.Number("Z_0861").value_or(0.0);

    // 3. Project agency, by its text.
    const QString agency = in.Text("Z_0001");
    // Without a list the stored text is taken as it is. With one, the first entry equal to it but
    // for case is taken in the list's spelling, and a text matching no entry leaves no agency
    // chosen.
    if (!agencies) {
        form.Agency = agency;
    } else if (!agency.isEmpty()) {
        for (const QString& entry : *agencies) {
            if (entry.compare(agency, Qt::CaseInsensitive) == 0) {
                form.Agency = entry;
                break;
            }
        }
    }

    // 4. Project period and year columns.
    form.SetPeriod(in.Date("Z_0801"), in.Date("Z_0802"));

    // 5. Applicant and project leader.
    form.Topic = in.Text("Z_0100");
    form.Institution = in.Text("Z_0110");
    form.Street = in.Text("Z_0120");
    form.PostBox = in.Text("Z_0130");
    form.Postcode = in.Text("Z_0150a");
    form.Town = in.Text("Z_0160a");
    form.LeaderName = in.Text("Z_0260n");
    form.LeaderFirstName = in.Text("Z_0260v");
    form.LeaderTitle = in.Text("Z_0260g");
    form.Phone = in.Text("Z_0270");
    form.Email = in.Text("Z_0280");
    form.Fax = in.Text("Z_0281");

    // 6. The two yes/no selections and their titles.
    form.CallChoice = Choice(in.Text("Z_CmbBekanntMach"));
    form.CallTitle = in.Text("Z_BekanntMach");
    form.JointChoice = Choice(in.Text("Z_CmbVLProjektes"));
    form.JointTitle = in.Text("Z_VLProjektes");

    // 7. Description and enclosures.
    form.Description = in.Text("Z_0900");
    // Only "X" checks the box; anything else, including the " " that CollectForm writes, leaves it
    // clear.
    form.Enclosures = in.Text("Z_Unterlagen") == u'X';

    // 8. Finance.
    // The amount edits refuse a value beyond their limits and stay empty.
    const auto amount = [](std::optional<double> value) {
        // A present value beyond ±MaxAmount becomes 0; e.g. 1e13 reads as an empty personnel
        // amount.
        return value && std::fabs(*value) <= TSketchForm::MaxAmount ? *value : 0.0;
    };
    form.Personnel = amount(in.Number("Z_0824"));
    form.Material = amount(in.Number("Z_0847"));
    for (int column = 0; column < TSketchForm::FinanceColumnCount; ++column)
        form.Finance[column] = form.CellText(in.Number(FinanceNames[column]).value_or(0.0));
    // Z_Check is truncated, so 2.7 chooses Funding, while 0, 4 or a non-finite value read as 0
    // keep the Quota default set by Clear.
    if (const std::optional<double> check = in.Number("Z_Check")) {
        const double entered = std::trunc(*check);
        if (entered == 1.0)
            form.Entered = TEntered::OwnFunds;
        else if (entered == 2.0)
            form.Entered = TEntered::Funding;
        else if (entered == 3.0)
            form.Entered = TEntered::Quota;
        // any other value keeps "Förder&quote"
    }
    // SetPeriod has built one column per year of the period, so YearAmounts[i] exists for each i.
    // A missing year variable gives the cell text of 0. For a period starting in 2022, i = 1 reads
    // Z_08642023.
    const int years = form.PeriodYears();
    for (int i = 0; i < years; ++i) {
        const QByteArray name = "Z_0864" + YearSuffix(form.StartYear + i);
        form.YearAmounts[i] = form.CellText(in.Number(name).value_or(0.0));
    }
    // Year amounts outside the period (a file whose period is in the wrong order) are kept
    // for when the period is put right.
    for (const auto& [name, value] : file.Table.LiveVariables()) {
        // Ten characters means Z_0864 plus four characters; a tail that is not a number fails
        // toInt and is skipped.
        if (name.size() != 10 || !name.startsWith("Z_0864"))
            continue;
        bool ok = false;
        const int year = name.mid(6).toInt(&ok);
        // Years inside the period were read above; only the others are kept, as cell text.
        if (!ok || year <= 0 || (year >= form.StartYear && year < form.StartYear + years))
            continue;
        if (const std::optional<double> amount = in.Number(name))
            form.KeptYearAmounts.insert(year, form.CellText(*amount));
    }
    // The amounts a draft kept of years that had left its period.
    const QByteArray kept(KeptYearPrefix);
    for (const auto& [name, value] : file.Table.LiveVariables()) {
        // These names come from CollectForm's kept-year loop: KeptYearPrefix plus a four-digit
        // year.
        if (name.size() != kept.size() + 4 || !name.startsWith(kept))
            continue;
        bool ok = false;
        const int year = name.mid(kept.size()).toInt(&ok);
        // A year already found as a Z_0864 variable wins over the draft's kept copy.
        if (!ok || year <= 0 || (year >= form.StartYear && year < form.StartYear + years) ||
            form.KeptYearAmounts.contains(year))
            continue;
        if (const std::optional<double> amount = in.Number(name))
            form.KeptYearAmounts.insert(year, form.CellText(*amount));
    }

    // 9. Partners: at most as many as the table takes.
    double stored = in.Number("Z_PartnerRows").value_or(0.0);
    // Rounded half away from zero, then clamped: 2.5 gives 3, -1 gives 0, and 45 gives MaxPartners
    // (30).
    stored = NumHelpers::RoundHalfAwayFromZero(stored, 0);
    const int partners = stored <= 0.0                        ? 0
                         : stored >= TSketchForm::MaxPartners ? TSketchForm::MaxPartners
                                                              : static_cast<int>(stored);
    // SetPartnerRowCount makes room for these partners plus the entry row, so Partners[n - 1]
    // exists for each n read below.
    form.SetPartnerRowCount(partners);
    for (int n = 1; n <= partners; ++n) {
        const QByteArray suffix = PartnerSuffix(n);
        // A partner without a name variable leaves its row empty, even when its institution or
        // town is stored.
        if (!in.Has("Z_PartnerName" + suffix))
            continue;
        TPartnerRow& row = form.Partners[n - 1];
        row.Name = in.Text("Z_PartnerName" + suffix);
        row.Inst = in.Text("Z_PartnerInst" + suffix);
        row.Ort = in.Text("Z_PartnerOrt" + suffix);
    }

    // 10. Place and date of signature.
    form.Place = in.Text("Z_6_Ort");
    form.SignDate = in.Date("Z_6_Date");

    // 11. A sketch stored in DM is shown in EUR.
    TFillResult result;
    // The currency is DM here only when step 1 switched it. ConvertCurrency recomputes the row
    // from the converted amounts, and TrimYearsToFunding then cuts the years that rounding left
    // above the funding.
    if (form.Currency != TSketchForm::Eur) {
        form.ConvertCurrency(TSketchForm::Eur, true);
        form.TrimYearsToFunding();
        result.Converted = true;
    }
    return result;
}

// The bar code is returned so the caller knows which identifier was written; a draft always gets
// DraftBarCode.
QByteArray CollectForm(const TSketchForm& form, TFileProcessor& file,
                       const TCollectOptions& options)
{
    TWriter out(options.Lenient);

    // 1. Identifier.
    const QByteArray barCode =
        options.FinalVersion
            ? (options.Clock ? Randname::MakeIdentifier(options.NameSeed, *options.Clock)
                             : Randname::MakeIdentifier(options.NameSeed))
                  .toLatin1()
            : SketchHeader::DraftBarCode;
    out.Bytes(SketchHeader::BarCodeName, barCode);

    // 2. Currency.
    const bool dm = form.Currency == TSketchForm::Dm;
    out.Bytes("Z_Currency", dm ? "DM" : "EUR");
    // Both box variables are written, one "X" and one " ", so the file records which currency box
    // is checked.
    out.Bytes("Z_CeckDM", dm ? "X" : " ");
    out.Bytes("Z_CeckEUR", dm ? " " : "X");

    // 3. Texts.
    out.Text("Z_0001", form.Agency);
    out.Text("Z_0100", form.Topic);
    out.Text("Z_0110", form.Institution);
    out.Text("Z_0120", form.Street);
    out.Text("Z_0130", form.PostBox);
    out.Text("Z_0150a", form.Postcode);
    out.Text("Z_0160a", form.Town);
    out.Text("Z_0260n", form.LeaderName);
    out.Text("Z_0260v", form.LeaderFirstName);
    out.Text("Z_0260g", form.LeaderTitle);
    out.Text("Z_0270", form.Phone);
    out.Text("Z_0280", form.Email);
    out.Text("Z_0281", form.Fax);
    out.Text("Z_CmbBekanntMach", form.CallChoice);
    out.Text("Z_BekanntMach", form.CallTitle);
    out.Text("Z_CmbVLProjektes", form.JointChoice);
    out.Text("Z_VLProjektes", form.JointTitle);
    out.Text("Z_0900", form.Description);
    out.Bytes("Z_Unterlagen", form.Enclosures ? "X" : " ");

    // 4. Project period.
    out.Date("Z_0801", form.StartDate);
    out.Date("Z_0802", form.EndDate);

    // 5. Finance and the years.
    out.Number("Z_0824", form.Personnel);
    out.Number("Z_0847", form.Material);
    for (int column = 0; column < TSketchForm::FinanceColumnCount; ++column)
        out.Number(FinanceNames[column], form.FinanceValue(column));
    // Stored as the enum's number (OwnFunds 1, Funding 2, Quota 3), the values FillForm accepts
    // back.
    out.Number("Z_Check", static_cast<int>(form.Entered));
    // A one-year period gets only the two exact dates. With several years, each year also gets
    // bounds of 1 January and 31 December. E.g. for 15 Mar 2022 to 30 Jun 2024: 2022 runs 15 Mar
    // to 31 Dec, 2023 runs 1 Jan to 31 Dec, and 2024 runs 1 Jan to 30 Jun.
    const bool severalYears = form.StartYear != form.EndYear;
    for (int column = 0; column < form.YearHeadings.size(); ++column) {
        const QString& heading = form.YearHeadings[column];
        if (heading.isEmpty())
            continue;
        bool ok = false;
        // The year is the first four characters of the heading; a heading that does not start with
        // a positive number is skipped together with its amount.
        const int year = heading.left(4).toInt(&ok);
        if (!ok || year <= 0)
            continue;
        const QByteArray suffix = YearSuffix(year);
        if (year == form.StartYear)
            out.Date("Z_0801" + suffix, form.StartDate);
        else if (year > form.StartYear && severalYears)
            out.Date("Z_0801" + suffix, DateValue::FromDate(QDate(year, 1, 1)));
        if (year == form.EndYear)
            out.Date("Z_0802" + suffix, form.EndDate);
        else if (year < form.EndYear && severalYears)
            out.Date("Z_0802" + suffix, DateValue::FromDate(QDate(year, 12, 31)));
        // A heading without an amount cell writes 0, since CellValue reads an empty text as 0.
        const QString amount =
            column < form.YearAmounts.size() ? form.YearAmounts[column] : QString();
        out.Number("Z_0864" + suffix, form.CellValue(amount));
    }

    // Amounts of years outside the period, for when the period takes them in again; not part
    // of what is submitted.
    if (!options.FinalVersion) {
        for (auto year = form.KeptYearAmounts.cbegin(); year != form.KeptYearAmounts.cend(); ++year) {
            // Only years 1 to 9999 are written, so the suffix stays four digits and the name has
            // the length FillForm checks for.
            if (year.key() > 0 && year.key() <= 9999)
                out.Number(KeptYearPrefix + YearSuffix(year.key()), form.CellValue(year.value()));
        }
    }

    // 6. Partners, numbered without gaps. A row keeps whatever was typed into it, also
    // without a name (the open points ask for the name).
    int k = 0;
    for (const TPartnerRow& row : form.Partners) {
        if (row.Name.isEmpty() && row.Inst.isEmpty() && row.Ort.isEmpty())
            continue;
        ++k;
        const QByteArray suffix = PartnerSuffix(k);
        out.Text("Z_PartnerName" + suffix, row.Name);
        out.Text("Z_PartnerInst" + suffix, row.Inst);
        out.Text("Z_PartnerOrt" + suffix, row.Ort);
    }
    // With no partner row filled, one set of empty variables is still written and counted, so
    // Z_PartnerRows is never 0.
    if (k == 0) {
        out.Bytes("Z_PartnerName0001", {});
        out.Bytes("Z_PartnerInst0001", {});
        out.Bytes("Z_PartnerOrt0001", {});
        k = 1;
    }
    out.Number("Z_PartnerRows", k);

    // 7. Place and date.
    out.Text("Z_6_Ort", form.Place);
    out.Date("Z_6_Date", form.SignDate);

    // Only here does the table change; by now every strict check has passed.
    out.Apply(file);
    return barCode;
}

} // namespace SketchTransfer
