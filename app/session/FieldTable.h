// TFieldTable: the input fields of the three pages, one row each: the control's name and kind,
// its label and form number, its length limit, the variable it is stored under, the hint and
// marker the status line shows, where it lives in the form model, whether the dispatch check
// needs it and whether its spelling is checked. The pages build and bind their controls from
// it, the status line and the screen reader read their texts from it, and the completeness
// check walks it; adding a field is one row here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TSketchForm;

enum class TFieldKind
{
    AgencyList, // drop-down list of the project agencies
    Date,       // date edit
    Memo,       // text area without line breaks (topic, institution, short description)
    Text,       // one-line text
    PostCode,   // postcode-style edit
    Phone,      // telephone or fax edit
    YesNo,      // drop-down list "1" / "2"
    CheckBox,   // the enclosure check box
    Amount,     // amount edit (personnel and material costs)
    Grid,       // one of the tables of page 3
};

// What the dispatch check makes of an empty field.
enum class TFieldNeed
{
    None,
    Required,
    Recommended,
};

struct TField
{
    QString Control; // name of the control, e.g. "Edit0120"
    int Page = 0;    // 0, 1, 2
    TFieldKind Kind = TFieldKind::Text;
    QString Label;     // the label beside the control
    QString Number;    // the field's number on the printed form ("0120"), or empty
    int MaxLength = 0; // 0: none (lists, dates, tables)
    QByteArray Stored; // the variable it is stored under (empty for the tables)
    QString Hint;      // the hint; only the part before "|" is shown
    QString Marker;    // the marker appended on the status line, or empty
    QString AccessibleName;
    // Where the value lives in the form model (one of the two, or none for the tables).
    QString TSketchForm::*Text = nullptr;
    double TSketchForm::*DateValue = nullptr;
    // The dispatch check: the line of the check list and which list it goes to; with
    // OnlyWithChoice the field is checked only while that selection shows "1".
    TFieldNeed Need = TFieldNeed::None;
    QString CheckLine;
    QString TSketchForm::*OnlyWithChoice = nullptr;
    // Free text whose spelling is checked (topic, institution, titles, short description).
    bool SpellChecked = false;

    // The status-line text on focus: the short hint, then one blank and the marker.
    QString StatusText() const;
    // The field's name in words: the screen-reader name without the form number.
    QString Title() const;
    // Whether the field counts as empty in the dispatch check.
    bool Empty(const TSketchForm& form) const;
};

// What is still open in a sketch, each as its line of the check list: the empty fields (and
// the partner rows without a name) that the final version needs or that are recommended, and
// the amounts beyond their limits. The required lines and the limits block the final version.
struct TMissingFields
{
    QStringList required;
    QStringList recommended;
    QStringList limits;

    bool Empty() const { return required.isEmpty() && recommended.isEmpty() && limits.isEmpty(); }
    bool Blocking() const { return !required.isEmpty() || !limits.isEmpty(); }
};

namespace TFieldTable {

// Every field, page by page in tab order.
const QList<TField>& Fields();
// The row of a control, or nullptr.
const TField* ByControl(const QString& control);
// The row of a stored variable, or nullptr.
const TField* ByStored(const QByteArray& stored);

// What is still open: the one check behind the open-points panel and the final version. In the
// fields' order; a text counts as empty only when it has no characters at all (blanks are
// content), a date when it is 0, the agency when none is chosen; the announcement and the joint
// project are checked only with the choice "1". A project period whose end lies before its
// start is listed as well, and each partner row that has an institution or a town but no name.
// The amounts beyond their limits each name their field.
TMissingFields MissingFields(const TSketchForm& form);
// The lines of the check as the final version's check and the open points list them:
// headings, entries and the blank line between the lists; empty when nothing is open.
QStringList CheckLines(const TMissingFields& missing);
// The control a line of the check names (also the lines of limits and partner rows), or empty.
QString CheckLineControl(const QString& line);
// The field a line of the dispatch check names, or nullptr (a heading, the blank line).
const TField* ByCheckLine(const QString& line);
// The field's name to show beside a line of the dispatch check that names it only by its
// number or by words of its own ("Thema" beside "  Basis-Daten : 0100"); empty otherwise.
QString CheckLineTitle(const QString& line);
// The control of the first field (in tab order) whose value differs between two states of a
// form, or an empty name when none does.
QString ChangedControl(const TSketchForm& before, const TSketchForm& after);
// The line for a reversed project period (it names the end date).
inline const QString ReversedPeriodLine =
    QStringLiteral("  Basis-Daten : bis (liegt vor dem vom-Datum)");
// The headings of the check list.
inline const QString RequiredHeading =
    QStringLiteral("Sie können den Antrag nur versenden, wenn Sie die folgenden Felder des "
                   "Antrags ausfüllen :");
inline const QString RecommendedHeading =
    QStringLiteral("Um spätere Rückfragen zu vermeiden, sollten Sie vor dem Versand des "
                   "Antrags die Felder ausfüllen :");
inline const QString LimitsHeading =
    QStringLiteral("Beträge außerhalb ihrer Grenzen (sie müssen berichtigt werden):");
// The start of the lines of page 3 that no single field row holds.
inline const QString FinancePrefix = QStringLiteral("  Finanzdaten und Partner : ");

} // namespace TFieldTable
