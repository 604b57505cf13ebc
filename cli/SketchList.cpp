/*
 * Turns sketch files into list rows and renders the rows as CSV or as an aligned terminal table.
 * Read loads and classifies one file, fills the form as the window does and copies its displayed
 * texts and amounts into a TRow, or records an exit code and problem when the file cannot be
 * listed. Csv and Terminal both build per-column cells through Cells, which escapes control
 * characters, and differ in amount formatting and layout: CSV guards formula-like texts and quotes
 * fields, while the terminal table shortens texts and pads columns to their widest cell.
 */
#include "SketchList.h"

#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "JsonText.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"
#include "StorageError.h"
#include "VarTab.h"

#include <algorithm>
#include <array>
#include <functional>

namespace SketchList {

TRow Read(const QString& path, const QStringList& agencies)
{
    TRow row;
    row.file = path;
    TFileProcessor file;
    try {
        // A failed integrity check gives code 1, an unreadable file (a thrown TStorageError) code
        // 2; both return early with only file, exitCode and problem set.
        if (!file.LoadFromFile(path)) {
            row.exitCode = 1;
            row.problem = TVarTab::IntegrityMessage();
            return row;
        }
    } catch (const TStorageError& e) {
        row.exitCode = 2;
        row.problem = e.Text();
        return row;
    }
    const SketchHeader::Info info = SketchHeader::Classify(file);
    if (!info.IsValidSketch()) {
        row.exitCode = 1;
        // Only the wrong-version case has its own message; every other invalid kind gets the
        // not-a-sketch text.
        row.problem = info.kind == SketchHeader::Kind::WrongVersion
                          ? SketchHeader::WrongVersionMessage
                          : SketchHeader::NotSketchMessage;
        return row;
    }

    // The form as the window fills it, so that the list shows what the window shows.
    TSketchForm form;
    // The agency list goes in by pointer; the row's agency is read back from the filled form
    // rather than straight from the file.
    SketchTransfer::FillForm(file, form, &agencies);
    row.identifier = Cp1252::ToUnicode(info.barCode);
    row.dispatched = DateValue::ToText(info.dispatchDate);
    row.agency = form.Agency;
    row.topic = form.Topic;
    row.institution = form.Institution;
    row.town = form.Town;
    row.start = DateValue::ToText(form.StartDate);
    row.end = DateValue::ToText(form.EndDate);
    row.total = form.DisplayTotal;
    row.funding = form.DisplayFunding;
    row.quota = form.DisplayQuota;
    return row;
}

QString Period(const TRow& row)
{
    // The result is empty only when both dates are empty; a start of 01.01.2026 with no end gives
    // "01.01.2026–".
    if (row.start.isEmpty() && row.end.isEmpty())
        return {};
    return row.start + u'\u2013' + row.end;
}

namespace {

// The order of these enumerators fixes the column order of Headings, MaxWidth, Cells and both
// outputs; ColumnCount must stay last, as it sizes the arrays.
enum Column
{
    File,
    Identifier,
    Dispatched,
    Agency,
    Topic,
    Institution,
    Town,
    PeriodColumn,
    Total,
    Funding,
    Quota,
    ColumnCount
};

const std::array<QString, ColumnCount> Headings = {
    QStringLiteral("File"),    QStringLiteral("Identifier"), QStringLiteral("Dispatched"),
    QStringLiteral("Agency"),  QStringLiteral("Topic"),      QStringLiteral("Institution"),
    QStringLiteral("Town"),    QStringLiteral("Period"),     QStringLiteral("Total"),
    QStringLiteral("Funding"), QStringLiteral("Quota")};

// The widest a column of texts grows in the terminal; 0: no limit.
constexpr std::array<qsizetype, ColumnCount> MaxWidth = {40, 12, 0, 24, 32, 28, 16, 0, 0, 0, 0};

// Amount columns skip the CSV formula guard and are right-aligned in the terminal.
bool IsAmount(int column)
{
    return column == Total || column == Funding || column == Quota;
}

// The cells of a row that was read, texts with their control characters escaped.
std::array<QString, ColumnCount> Cells(const TRow& row,
                                       const std::function<QString(double)>& amount)
{
    using JsonText::EscapeControls;
    // The dispatch date and the period are not escaped; amounts go through the caller's formatter,
    // so CSV and terminal can write the same value differently.
    return {EscapeControls(row.file),
            EscapeControls(row.identifier),
            row.dispatched,
            EscapeControls(row.agency),
            EscapeControls(row.topic),
            EscapeControls(row.institution),
            EscapeControls(row.town),
            Period(row),
            amount(row.total),
            amount(row.funding),
            amount(row.quota)};
}

// A text cell that a spreadsheet would take for a formula ("=", "+", "-", "@", or a tab or
// carriage return first) gets a leading apostrophe, so that opening the list runs nothing.
QString CsvText(const QString& text)
{
    // A leading minus would also start a negative number, which is why Csv applies this only to
    // text columns.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.at(0)))
        return u'\'' + text;
    return text;
}

QString CsvField(const QString& text)
{
    // Fields without comma, quote or line break stay bare; otherwise inner quotes are doubled and
    // the whole is quoted, so a,"b" becomes "a,""b""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The text cut to width characters, the cut marked with "…" at the end (or, for a file name,
// at the start, which keeps the name and drops the folders).
QString Shorten(const QString& text, qsizetype width, bool keepEnd)
{
    if (width <= 0 || text.size() <= width)
        return text;
    // The ellipsis takes one of the width characters: width 5 turns "abcdefgh" into "abcd…", or
    // into "…efgh" when the end is kept; a width of 0 means no limit.
    return keepEnd ? u'\u2026' + text.right(width - 1) : text.left(width - 1) + u'\u2026';
}

} // namespace

QByteArray Csv(const QList<TRow>& rows)
{
    // Zero becomes an empty field; other values get a point and two decimals whatever the locale,
    // so 1234.5 gives "1234.50".
    const auto amount = [](double value) {
        return value == 0 ? QString() : QString::number(value, 'f', 2);
    };
    QString out;
    for (const QString& heading : Headings)
        out += heading + u',';
    out += QStringLiteral("Problem\r\n");
    for (const TRow& row : rows) {
        if (row.exitCode != 0) {
            // A failed row fills only File and Problem: the ColumnCount (11) commas after the file
            // leave ten empty fields between them, matching the header's twelve.
            out += CsvField(CsvText(JsonText::EscapeControls(row.file))) +
                   QString(ColumnCount, u',') + CsvField(JsonText::EscapeControls(row.problem)) +
                   QStringLiteral("\r\n");
            continue;
        }
        const auto cells = Cells(row, amount);
        // A listed row ends with a comma, leaving its Problem field empty.
        for (int column = 0; column < ColumnCount; ++column)
            out += CsvField(IsAmount(column) ? cells[column] : CsvText(cells[column])) + u',';
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QString Terminal(const QList<TRow>& rows, const QLocale& locale)
{
    // Zero stays empty as in CSV, but digits follow the given locale, so 1234.5 can become
    // "1.234,50".
    const auto amount = [&locale](double value) {
        return value == 0 ? QString() : locale.toString(value, 'f', 2);
    };
    QList<std::array<QString, ColumnCount>> table;
    table.reserve(rows.size());
    std::array<qsizetype, ColumnCount> width{};
    // Widths start at the heading lengths, so a heading is never cut.
    for (int c = 0; c < ColumnCount; ++c)
        width[c] = Headings[c].size();
    for (const TRow& row : rows) {
        std::array<QString, ColumnCount> cells;
        // A failed row starts with only its file cell; the problem is added later so that it does
        // not widen the Identifier column.
        if (row.exitCode != 0)
            cells[File] = JsonText::EscapeControls(row.file);
        else
            cells = Cells(row, amount);
        for (int c = 0; c < ColumnCount; ++c) {
            // Cells are shortened before they are measured, so no width exceeds its limit unless
            // the heading is longer.
            cells[c] = Shorten(cells[c], MaxWidth[c], c == File);
            width[c] = std::max(width[c], cells[c].size());
        }
        table.append(std::move(cells));
    }

    const auto line = [&](const std::array<QString, ColumnCount>& cells, int columns) {
        QString text;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += QStringLiteral("  ");
            // The last printed column is not padded and trailing spaces are stripped below, so
            // each line ends at its content.
            text += IsAmount(c) ? cells[c].rightJustified(width[c])
                                : cells[c].leftJustified(c + 1 < columns ? width[c] : 0);
        }
        // No spaces at the end of a line.
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };
    QString out = line(Headings, ColumnCount);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].exitCode != 0) {
            // The problem stands where the sketch's columns would, in full.
            std::array<QString, ColumnCount> cells = table[i];
            cells[Identifier] = JsonText::EscapeControls(rows[i].problem);
            out += line(cells, Identifier + 1);
        } else {
            out += line(table[i], ColumnCount);
        }
    }
    return out;
}

} // namespace SketchList
