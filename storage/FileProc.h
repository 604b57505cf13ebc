// TFileProcessor: typed access (texts, numbers, dates) to the variable table of a sketch.
#pragma once

#include "VarTab.h"

#include <QByteArray>
#include <QString>

class TFileProcessor
{
public:
    // Added to a date-time value greater than 0 when it is stored (day 1 = 1 January of year 1).
    static constexpr double DateShift = 693594.0;

    TVarTab Table;

    TFileProcessor() = default;
    TFileProcessor(const TFileProcessor&) = delete;
    TFileProcessor& operator=(const TFileProcessor&) = delete;

    // As TVarTab::GetVar: length of the value area (0 = absent) and the text.
    int GetValue(const QByteArray& name, QByteArray* text = nullptr);

    // Store a text. Both keep the whole text; a text longer than TVarTab::MaxValueLength bytes
    // could not be found again and is refused with TStorageError, as are the bytes 0x01..0x03.
    void SetString(const QByteArray& name, const QByteArray& text);
    void SetText(const QByteArray& name, const QByteArray& text);

    void SetFloat(const QByteArray& name, double value);
    bool GetFloat(const QByteArray& name, double* value);

    // Dates as date-time values (days since 30 December 1899); 0 = no date.
    void SetDate(const QByteArray& name, double dateTime);
    bool GetDate(const QByteArray& name, double* dateTime);

    // Writes the two header variables that make the table a sketch.
    void WriteHeader();

    bool SaveToFile(const QString& path) const { return Table.SaveToFile(path); }
    bool LoadFromFile(const QString& path) { return Table.LoadFromFile(path); }
    void Clear() { Table.Clear(); }
    const QByteArray& Data() const { return Table.Data(); }
};
