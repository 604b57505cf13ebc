/*
 * Reads and writes sketch variables through the variable table, adding a length check for texts
 * and a shift for date values. Dates are shifted when written and shifted back when read.
 */
#include "FileProc.h"

#include "SketchHeader.h"
#include "StorageError.h"

int TFileProcessor::GetValue(const QByteArray& name, QByteArray* text)
{
    return Table.GetVar(name, text);
}

// The length counts only up to the first NUL, so "ab\0cd" counts as 2. A text that is too long
// throws TStorageError before anything is stored, so the table keeps its old value.
void TFileProcessor::SetText(const QByteArray& name, const QByteArray& text)
{
    const qsizetype zero = text.indexOf('\0');
    const qsizetype length = zero < 0 ? text.size() : zero;
    if (length > TVarTab::MaxValueLength)
        throw TStorageError(
            QStringLiteral("Der Text der Variablen \"%1\" ist %2 Zeichen lang; gespeichert werden "
                           "können höchstens %3 Zeichen.")
                .arg(QString::fromLatin1(name))
                .arg(length)
                .arg(TVarTab::MaxValueLength));
    Table.SetVar(name, text);
}

void TFileProcessor::SetString(const QByteArray& name, const QByteArray& text)
{
    SetText(name, text);
}

void TFileProcessor::SetFloat(const QByteArray& name, double value)
{
    Table.SetFloatVar(name, value);
}

bool TFileProcessor::GetFloat(const QByteArray& name, double* value)
{
    return Table.GetFloatVar(name, value);
}

// Only positive values are shifted, so 0, meaning no date, stays 0.
void TFileProcessor::SetDate(const QByteArray& name, double dateTime)
{
    Table.SetFloatVar(name, dateTime > 0.0 ? dateTime + DateShift : dateTime);
}

// stored starts at 0, so dateTime receives 0 unless the table reads a value. A positive value has
// the shift undone, which mirrors SetDate.
bool TFileProcessor::GetDate(const QByteArray& name, double* dateTime)
{
    double stored = 0.0;
    const bool found = Table.GetFloatVar(name, &stored);
    if (dateTime)
        *dateTime = stored > 0.0 ? stored - DateShift : stored;
    return found;
}

// Both header values go through SetString, so they are held to the same length limit as any other
// text.
void TFileProcessor::WriteHeader()
{
    SetString(SketchHeader::FormTypeName, SketchHeader::FormTypeValue);
    SetString(SketchHeader::VersionName, SketchHeader::VersionValue);
}
