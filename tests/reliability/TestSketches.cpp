/*
 * Builds test sketches that are the same on every run: a list of named texts for a size and
 * variant, the file image the storage layer makes of that list, and the same list as JSON for
 * import. The same size and variant always give the same bytes, so a test can compare what a child
 * process saved against an image it built itself.
 */
#include "TestSketches.h"

#include "FileProc.h"

namespace TestSketches {

namespace {

// Letters that vary with the variable, the variant and the position.
QByteArray Text(int index, int variant, int length)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ.,0123456789";
    QByteArray text(length, Qt::Uninitialized);
    // The seed depends on both the variable's index and the variant, so variants 1 and 2 give
    // different texts for the same variable.
    quint32 x = 2654435761u * quint32(index + 1) + 40503u * quint32(variant + 1);
    for (char& c : text) {
        x = x * 1103515245u + 12345u;
        // Subtracting one leaves out the string's closing null, so only real letters are picked.
        c = Letters[(x >> 16) % (sizeof Letters - 1)];
    }
    return text;
}

} // namespace

TVariables Variables(TSize size, int variant)
{
    TVariables variables = {
        {"FormularTyp", "Skizze"}, {"VersionNr", "1.0"}, {"BarCode", "ENTWURF_"}};
    // Besides the three fixed entries, Small gives 8 texts of 40 letters, Medium 60 of 4000, and
    // Large 250 of 4000 (one million letters).
    const int count = size == TSize::Small ? 8 : size == TSize::Medium ? 60 : 250;
    const int length = size == TSize::Small ? 40 : 4000;
    for (int i = 0; i < count; ++i)
        variables.append({"Z_" + QByteArray::number(1000 + i), Text(i, variant, length)});
    return variables;
}

TSize SizeByName(const QString& name)
{
    // Any other name, including an unknown one, means Small.
    return name == QLatin1String("large")    ? TSize::Large
           : name == QLatin1String("medium") ? TSize::Medium
                                             : TSize::Small;
}

QByteArray Image(const TVariables& variables)
{
    TFileProcessor file;
    for (const auto& [name, value] : variables)
        file.SetText(name, value);
    return file.Table.ToFileImage();
}

QByteArray Json(const TVariables& variables)
{
    // The texts hold letters, digits, blanks, points and commas only: nothing to escape.
    QByteArray json = "{";
    for (const auto& [name, value] : variables) {
        // A size above 1 means a pair already follows the brace, so every pair but the first gets
        // a comma.
        if (json.size() > 1)
            json += ",\n";
        json += '"' + name + "\":\"" + value + '"';
    }
    return json + "}\n";
}

} // namespace TestSketches
