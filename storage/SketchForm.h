// TSketchForm: everything the three pages of a sketch hold, as the controls hold it, together
// with the rules that decide the computed values (finance row, year amounts, partner rows,
// currency). The window shows this model and forwards each edit to the matching handler; no
// rule lives in the widgets.
#pragma once

#include "NumHelpers.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The finance figure that the applicant enters; the other two are computed (stored as Z_Check).
enum class TEntered
{
    OwnFunds = 1, // "Eige&nmittel"
    Funding = 2,  // "Förder&mittel"
    Quota = 3,    // "Förder&quote"
};

// One row of the partner table.
// An amount beyond what the finance rules allow (a file written elsewhere may hold one).
enum class TLimit
{
    YearsOverFunding, // the years plan more than the requested funding
    QuotaOver100,     // the funding quota is above 100 per cent
    FundingOverTotal, // the requested funding is above the total costs
    Negative,         // an amount of the finance table or of a year is below 0
};

struct TPartnerRow
{
    QString Name; // Z_PartnerName
    QString Inst; // Z_PartnerInst
    QString Ort;  // Z_PartnerOrt

    bool operator==(const TPartnerRow&) const = default;
};

class TSketchForm
{
public:
    // Columns of the finance row.
    enum FinanceColumn
    {
        ColTotal = 0,    // total costs, always personnel + material
        ColOwn = 1,      // own funds
        ColExternal = 2, // external funds and income
        ColFunding = 3,  // requested funding
        ColQuota = 4,    // funding quota in per cent
    };
    static constexpr int FinanceColumnCount = 5;
    static constexpr int MinYearColumns = 5;
    // Partner table: at most 31 rows with the heading, that is 30 partners.
    static constexpr int MaxPartnerGridRows = 31;
    static constexpr int MaxPartners = MaxPartnerGridRows - 1;
    // DM per EUR.
    static constexpr double DmPerEur = 1.95583;
    // Largest amount an amount field or cell takes; a cell beyond it is no number.
    static constexpr double MaxAmount = 999999999999.99;

    inline static const QString Eur = QStringLiteral("EUR");
    inline static const QString Dm = QStringLiteral("DM");

    // Page 1: applicant and project.
    QString Agency;          // Z_0001: the chosen entry of the agency list; empty = none chosen
    double StartDate = 0;    // Z_0801: project period from (date-time value, 0 = empty)
    double EndDate = 0;      // Z_0802: project period to
    QString Topic;           // Z_0100
    QString Institution;     // Z_0110
    QString Street;          // Z_0120
    QString PostBox;         // Z_0130
    QString Postcode;        // Z_0150a
    QString Town;            // Z_0160a
    QString LeaderName;      // Z_0260n
    QString LeaderFirstName; // Z_0260v
    QString LeaderTitle;     // Z_0260g
    QString Phone;           // Z_0270
    QString Email;           // Z_0280
    QString Fax;             // Z_0281
    // The three read-only amount displays of page 1: funding, quota, total (after each
    // recomputation the values of the finance row's cells).
    double DisplayFunding = 0;
    double DisplayQuota = 0;
    double DisplayTotal = 0;
    QString Currency =
        QStringLiteral("EUR"); // "EUR" or "DM": the checked currency box and the labels

    // Page 2: project description.
    QString CallChoice;      // Z_CmbBekanntMach: "1", "2" or empty (no selection)
    QString CallTitle;       // Z_BekanntMach
    QString JointChoice;     // Z_CmbVLProjektes: "1", "2" or empty
    QString JointTitle;      // Z_VLProjektes
    QString Description;     // Z_0900
    bool Enclosures = false; // Z_Unterlagen

    // Page 3: finance, years, partners, place and date.
    double Personnel = 0;                            // Z_0824
    double Material = 0;                             // Z_0847
    std::array<QString, FinanceColumnCount> Finance; // data row of the finance table, as typed
    TEntered Entered = TEntered::Quota;              // Z_Check
    QStringList YearHeadings;    // row 0 of the funding table (the years), at least 5 columns
    QStringList YearAmounts;     // row 1: the amount per year, as typed
    QList<TPartnerRow> Partners; // the partner rows below the heading, the entry row included
    QString Place;               // Z_6_Ort
    double SignDate = 0;         // Z_6_Date

    // Years of the project period as last accepted (0 = no date).
    quint16 StartYear = 0;
    quint16 EndYear = 0;
    // Amounts of years that are not in the period just now, by year: a year that comes back
    // into the period comes back with its amount. A draft stores them under names of their
    // own (SketchTransfer::KeptYearPrefix); a final version leaves them out.
    QMap<int, QString> KeptYearAmounts;
    // Which project date the user changed last (it gets the focus when the order is wrong).
    bool StartDateEditedLast = false;

    // Separators of number texts in cells; not part of the sketch.
    TNumberFormat Format;

    TSketchForm();
    explicit TSketchForm(const TNumberFormat& format);

    // The state of a new sketch: every field empty, EUR, "Förder&quote", empty tables.
    void Clear();

    // Equal content (the number format and the last edited date do not count).
    bool operator==(const TSketchForm& other) const;

    // ---- numbers in cells ----
    // The number a cell text stands for; empty, no number or beyond MaxAmount give nothing.
    std::optional<double> CellNumber(const QString& text) const;
    // As CellNumber, with 0 for nothing.
    double CellValue(const QString& text) const;
    // The cell text of a number written by a rule.
    QString CellText(double value) const;
    // The number a cell of the finance row stands for. The cells the user types (external
    // funds and the entered figure) are read as CellValue reads them; the computed cells (the
    // total always) hold what the rules computed, which may lie beyond MaxAmount: personnel
    // and material each take up to MaxAmount, so their sum can reach twice that.
    double FinanceValue(int column) const;

    // ---- finance row ----
    // Whether the user may type into the column (the entered figure and external funds).
    bool FinanceColumnEditable(int column) const;
    // The finance column that holds the figure a choice lets the user enter.
    static int EnteredColumn(TEntered entered);
    // A cell of the finance row changed while the user types: store the text and recompute the
    // dependent cells of the row. The year row is checked only when the edit is committed.
    void FinanzGridSetEditText(int column, const QString& text);
    // The edit of a finance cell (or, with ColTotal, of the personnel or material amount) was
    // committed: empty the year row when it adds up to more than the new funding. Skipped for
    // external funds while the funding does not depend on them.
    void FinanzGridEditDone(int column);
    // The personnel or material amount changed: the total becomes their sum and the row is
    // recomputed as if the total had been edited.
    void DecEditPersonalChange(double value);
    void DecEditSachChange(double value);
    // Total from personnel plus material, then the recomputation for the total.
    void UpdateTotal();
    // Recomputes the finance row for an edit of the column (no year-row check).
    void RecomputeFinance(int editedColumn);
    // Chooses the entered figure (CheckBoxEClick, CheckBoxZClick, CheckBoxFClick); nothing is
    // recomputed until the next edit.
    void SetEntered(TEntered entered) { Entered = entered; }

    // ---- project period and year columns ----
    // The date edits were left with a new date. Returns false when both dates are set and the
    // end lies before the start: the date stays in the field but the period is not taken.
    bool SetStartDate(double date);
    bool SetEndDate(double date);
    // Takes both dates at once (loading): a start after the end counts as no period, and the
    // year amounts stay kept until the order is right.
    void SetPeriod(double start, double end);
    // A date field's value while the user types (not yet taken as the period).
    void EditStartDate(double date);
    void EditEndDate(double date);
    // Whether the period may be taken: not both dates set with the end before the start.
    bool PeriodInOrder() const;
    // Number of years of the period (0 = no period).
    int PeriodYears() const;
    // Rebuilds the year columns from StartYear and EndYear; each amount stays with its year
    // (years leaving the period are kept, see KeptYearAmounts).
    void RebuildYearColumns();
    // Sets the amount of a year, shown when the year is in the period and kept otherwise.
    void SetYearAmount(int year, const QString& amount);
    bool YearColumnEditable(int column) const { return column >= 0 && column < PeriodYears(); }
    // A year amount changed: a negative amount becomes 0, and an amount that would make the
    // years add up to more than the funding is cut down to the remainder (never below 0).
    void ZuwendungGridSetEditText(int column, const QString& text);
    double YearSum() const;
    // The limits the amounts break, in the order of the enum; empty for a sound sketch.
    QList<TLimit> ExceededLimits() const;
    // Cuts year amounts from the last year backwards until the years add up to at most the
    // funding (after rounding in a currency conversion).
    void TrimYearsToFunding();

    // ---- partner rows ----
    // Whether the partner table takes input: the form is editable and the joint-project
    // selection is "1".
    bool PartnerGridEditable(bool editable) const { return editable && JointChoice == u'1'; }
    // A partner cell changed (row counted from 0 below the heading; column 0 name, 1
    // institution, 2 town). Typing a name into the last row adds the next entry row while
    // there is room.
    void PartnerGridSetEditText(int column, int row, const QString& text);
    // Whether Delete or Backspace in the row asks to delete it: its name is empty and it is
    // not the last row.
    bool PartnerRowDeletable(int row) const;
    // Deletes the row; the following rows move up; at least one row stays.
    void DeletePartnerRow(int row);
    // The selection rules of both yes/no lists: a title whose list does not show "1" is
    // emptied while the form is editable; the partner rows are emptied (header and one empty
    // row) unless the joint-project list shows "1".
    void ApplyChoiceRules(bool editable);
    // Sets up the partner rows as a file lists them: n partners and an entry row, within the
    // limit of the table.
    void SetPartnerRowCount(int partners);

    // ---- currency ----
    // Switches the currency and converts the amounts with DmPerEur: own funds (when entered),
    // external funds and funding (when entered) and the year amounts rounded to whole units,
    // personnel and material unrounded. A cell that is no number stops the conversion of the
    // remaining values (returns false). With recompute, the total and the computed figures
    // follow the new personnel and material amounts (no year-row check).
    bool ConvertCurrency(const QString& target, bool recompute);

private:
    double Round0(int column) const;
    void SetFinance(int column, double value) { Finance[column] = CellText(value); }
    void ShowOnPageOne();
    // Takes the years of both date fields when their order is right.
    bool TakePeriod();
};
