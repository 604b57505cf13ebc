// The two transfers between a sketch's variable table and the form: FillForm after loading,
// CollectForm before saving. Both follow the variable catalogue of the sketch file.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

class TFileProcessor;
class TSketchForm;

namespace SketchTransfer {

struct TFillResult
{
    // The sketch was stored in DM and has been converted to EUR: the form differs from the
    // file and counts as changed.
    bool Converted = false;
};

// Fills the form from the table. The form is cleared first, so every absent variable leaves
// its field as a new sketch has it. The agency is chosen from the list by its text (ignoring
// case; no match = no choice); without a list the stored text is taken as it is. A sketch in
// DM is converted to EUR completely: total and computed figures follow, and the year amounts
// are trimmed to the funding. The yes/no selection rules are not applied: a loaded file keeps
// what it holds (they run on the user's own change of a selection, ApplyChoiceRules).
TFillResult FillForm(TFileProcessor& file, TSketchForm& form,
                     const QStringList* agencies = nullptr);

struct TCollectOptions
{
    // Set while the final version is produced: BarCode gets a new identifier from the seed and
    // the clock; otherwise "ENTWURF_".
    bool FinalVersion = false;
    quint16 NameSeed = 0;
    std::optional<double> Clock; // date-time value; the current time when not given
    // Every text is written as far as a variable holds it (see HeldText) instead of being
    // refused: for tables that are never saved, such as the variables of a print job.
    bool Lenient = false;
};

// Writes every field of the form into the table, in the catalogue's order. Every text is
// checked before the first variable is written: a character that cannot be stored or a text
// that is too long throws TStorageError and leaves the table as it was (unless the options
// ask for lenient writing). Returns the text stored under BarCode.
QByteArray CollectForm(const TSketchForm& form, TFileProcessor& file,
                       const TCollectOptions& options = {});

// A text as far as a variable holds it: Windows-1252 with "?" for each character it has no
// byte for, without the bytes 0x00 to 0x03 (they would end or break the record), and cut to
// TVarTab::MaxValueLength bytes.
QByteArray HeldText(const QString& text);

// The names under which a draft keeps the amounts of years outside its period: this prefix and
// the year ("Kept_08642031"). Readers of the file look up the year amounts of the period only,
// so these names are the program's own.
inline constexpr char KeptYearPrefix[] = "Kept_0864";

// The four-digit suffix of partner n ("0001").
QByteArray PartnerSuffix(int n);
// The four-digit suffix of a year ("2009").
QByteArray YearSuffix(int year);

} // namespace SketchTransfer
