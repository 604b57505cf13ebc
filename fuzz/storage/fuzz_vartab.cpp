// Feeds arbitrary bytes to the variable table: as a file image to load, and as a record stream
// that is then searched, updated, saved and loaded again. Any disagreement aborts.
#include "../FuzzCheck.h"
#include "FileProc.h"
#include "StorageError.h"
#include "VarTab.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads a length-prefixed piece of the input.
QByteArray Take(const uint8_t*& data, size_t& size, size_t max)
{
    if (size == 0)
        return {};
    size_t n = data[0] % (max + 1);
    ++data;
    --size;
    if (n > size)
        n = size;
    QByteArray piece(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
    data += n;
    size -= n;
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;

    TFileProcessor file;
    if (mode & 1) {
        // The bytes as a file image: most fail the integrity check and leave the table empty.
        const bool ok = file.Table.LoadFromFileImage(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        CHECK(ok || file.Data().isEmpty());
        CHECK(!ok || file.Data().size() % 32 == 0);
    } else {
        // The bytes as a record stream, followed by operations on it.
        const QByteArray stream = Take(data, size, 255) + Take(data, size, 255);
        file.Table.LoadFromStream(stream);
    }

    while (size > 0) {
        const uint8_t op = data[0];
        ++data;
        --size;
        const QByteArray name = Take(data, size, 40);
        const QByteArray value = (op & 3) == 0 ? Take(data, size, 255) : QByteArray();
        try {
            switch (op & 3) {
            case 0: {
                file.SetText(name, value);
                QByteArray back;
                const QByteArray cut =
                    value.left(value.indexOf('\0') < 0 ? value.size() : value.indexOf('\0'));
                // A stored text is found again unless a stray start byte in front swallows it
                // or the name was cut.
                if (file.GetValue(name, &back) > 0)
                    CHECK(back == cut);
                break;
            }
            case 1: {
                QByteArray text;
                const int length = file.GetValue(name, &text);
                CHECK(length == 0 || text.size() <= length);
                break;
            }
            case 2: {
                double v = 0;
                file.GetFloat(name, &v);
                file.SetFloat(name, v);
                break;
            }
            case 3:
                file.SetDate(name, static_cast<double>(op));
                break;
            }
        } catch (const TStorageError&) {
            // Refused names and values: the stream must be unchanged, checked below by the
            // round trip.
        }
    }

    // Whatever the stream holds, it survives the file.
    const QByteArray image = file.Table.ToFileImage();
    TVarTab back;
    CHECK(back.LoadFromFileImage(image));
    QByteArray padded = file.Data();
    padded.append(QByteArray((32 - padded.size() % 32) % 32, '\0'));
    CHECK(back.Data() == padded);
    back.LiveVariables();
    return 0;
}
