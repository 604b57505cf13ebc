// Feeds arbitrary bytes to the JSON import of ovix-ski. Refused text leaves the table empty and
// says why; accepted text, exported and imported again, gives the same table and the same JSON.
#include "../FuzzCheck.h"
#include "Cp1252.h"
#include "FileProc.h"
#include "JsonImport.h"
#include "JsonText.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace {

// What export writes for the table.
QByteArray Export(TFileProcessor& file)
{
    JsonText::Members members;
    for (const auto& [name, value] : file.Table.LiveVariables())
        members.append({Cp1252::ToUnicode(name), Cp1252::ToUnicode(value)});
    return JsonText::WriteObject(members);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFileProcessor file;
    QString error;
    if (!JsonImport::ToTable(json, QStringLiteral("in.json"), file, &error)) {
        CHECK(!error.isEmpty());
        CHECK(file.Data().isEmpty());
        return 0;
    }
    CHECK(error.isEmpty());

    const QByteArray exported = Export(file);
    TFileProcessor again;
    CHECK(JsonImport::ToTable(exported, QStringLiteral("export"), again, &error));
    CHECK(again.Data() == file.Data());
    CHECK(Export(again) == exported);

    // The file image holds the same table.
    TFileProcessor loaded;
    CHECK(loaded.Table.LoadFromFileImage(file.Table.ToFileImage()));
    CHECK(Export(loaded) == exported);
    return 0;
}
