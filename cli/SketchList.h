// The list of sketches for the agency that receives them: one row per file with what
// identifies the sketch and its figures, as CSV or as a table for the terminal.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace SketchList {

struct TRow
{
    QString file;     // as given
    int exitCode = 0; // 0; 1 a damaged file or no sketch; 2 a file that cannot be read
    QString problem;  // why the file could not be listed (the messages of the window)

    // Texts as the window shows them after opening the file; dates dd.mm.yyyy.
    QString identifier;  // BarCode
    QString dispatched;  // Versand
    QString agency;      // Z_0001, the entry of the agency list
    QString topic;       // Z_0100
    QString institution; // Z_0110
    QString town;        // Z_0160a
    QString start;       // Z_0801
    QString end;         // Z_0802
    // The amounts of page 1 in EUR (a sketch stored in DM is converted, as the window does).
    double total = 0;   // Z_0861
    double funding = 0; // Z_0864
    double quota = 0;   // Z_Fquote, per cent
};

// Reads one sketch file. agencies is the agency list of the window.
TRow Read(const QString& path, const QStringList& agencies);

// The period as one text: "01.01.2026–31.12.2028"; an empty text when both dates are empty.
QString Period(const TRow& row);

// RFC 4180: a header row, then one record per row, fields separated by commas, a field in
// double quotes when it holds a comma, a double quote or a line break, records ended by CR LF;
// UTF-8. Amounts with two decimals and a point ("120000.00"), an amount of 0 empty.
// Control characters of texts are escaped as in messages ("\n").
QByteArray Csv(const QList<TRow>& rows);

// Aligned columns for the terminal, two spaces apart, with a header row: column widths follow
// the content, long texts are shortened with "…" (a file name at its start), amounts right
// aligned in the locale's format. A row that could not be read shows its problem in place of
// the sketch's columns.
QString Terminal(const QList<TRow>& rows, const QLocale& locale);

} // namespace SketchList
