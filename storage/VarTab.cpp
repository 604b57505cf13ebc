#include "VarTab.h"

#include "FileReplace.h"
#include "StorageError.h"
#include "Tavrik32.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

constexpr char StartByte = 0x01;
constexpr char MarkerByte = 0x02;
constexpr char EndByte = 0x03;

const char Passphrase[] = "Vecer pada hmla nad lukami rk";
static_assert(sizeof Passphrase == 30, "29 characters and the zero byte");

// A text as C code sees it: cut at the first zero byte.
QByteArray CutAtZero(const QByteArray& text)
{
    const qsizetype zero = text.indexOf('\0');
    return zero < 0 ? text : text.left(zero);
}

// Adds the bytes to the running checksum, which never exceeds 65535.
void AddToChecksum(unsigned& sum, const unsigned char* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        sum += bytes[i];
        if (sum > 65535)
            sum -= 65535;
    }
}

// A trailer block: the number as ftoa text with 31 digits, zero-filled.
void MakeTrailer(unsigned char block[TVarTab::BlockSize], double number)
{
    char text[TVarTab::TrailerDigits + 8];
    ftoa(number, text, TVarTab::TrailerDigits);
    std::memset(block, 0, TVarTab::BlockSize);
    std::memcpy(block, text, std::min<size_t>(std::strlen(text), TVarTab::BlockSize - 1));
}

} // namespace

QString TVarTab::IntegrityMessage()
{
    return QStringLiteral("In der Datei ist eine unautorisierte Änderung festgestellt worden!");
}

TVarTab::TVarTab() = default;

void TVarTab::Clear()
{
    data_.clear();
}

QByteArray TVarTab::FileKey()
{
    QByteArray key(KeySize, '\0');
    std::memcpy(key.data(), Passphrase, sizeof Passphrase);
    return key;
}

namespace {

// A record as the search sees it: its start byte and its value marker, with at most
// MaxNameGap bytes between them.
struct TRecordPos
{
    qsizetype start;
    qsizetype marker;
};

// Walks the record stream as the search reads it: window by window of WindowSize bytes, each
// start byte paired with the next value marker. A record cut by the end of a window is read
// again whole; a start byte without a value marker within a whole window is no record, and one
// without any value marker behind it ends the stream.
class TRecordScan
{
public:
    explicit TRecordScan(const QByteArray& data) : d_(data.constData()), n_(data.size())
    {
        ReadWindow(0);
    }

    // The next record, or nothing at the end of the stream.
    std::optional<TRecordPos> Next()
    {
        while (winStart_ < n_) {
            const qsizetype start = Find(scan_, winEnd_, StartByte);
            if (start < 0) {
                if (lastMarker_ >= 0) {
                    ReadWindow(lastMarker_ + 1);
                    continue;
                }
                // A window without any marker can only be the inside of a value area that
                // filled it completely (a value of 4094 bytes); the next record follows right
                // after it.
                if (winEnd_ < n_) {
                    ReadWindow(winEnd_);
                    continue;
                }
                break;
            }

            const qsizetype marker = Find(start + 1, winEnd_, MarkerByte);
            if (marker < 0) {
                if (start - 1 > winStart_) {
                    // Read the record cut by the window whole, from the byte before its start.
                    ReadWindow(start - 1);
                    continue;
                }
                // The window already starts at the record: no value marker follows within a
                // whole window, so the pair (if any) is no record.
                const qsizetype later = Find(start + 1, n_, MarkerByte);
                if (later < 0)
                    break;
                ReadWindow(later + 1);
                continue;
            }

            lastMarker_ = marker;
            scan_ = marker + 1;
            if (marker - start - 1 <= MaxNameGap)
                return TRecordPos{start, marker};
        }
        winStart_ = n_; // the end stays the end
        return std::nullopt;
    }

    // The record's name: its bytes up to the first zero byte (empty for a dead record).
    QByteArrayView Name(const TRecordPos& record) const
    {
        const qsizetype zero = Find(record.start + 1, record.marker, '\0');
        return QByteArrayView(d_ + record.start + 1,
                              (zero < 0 ? record.marker : zero) - record.start - 1);
    }

private:
    static constexpr int WindowSize = TVarTab::WindowSize;
    static constexpr int MaxNameGap = 33; // bytes that may stand between start byte and marker

    qsizetype Find(qsizetype from, qsizetype to, char byte) const
    {
        if (from >= to)
            return -1;
        const void* p = std::memchr(d_ + from, byte, static_cast<size_t>(to - from));
        return p ? static_cast<const char*>(p) - d_ : -1;
    }

    // The current window is [winStart_, winEnd_); lastMarker_ is the last value marker found
    // in it.
    void ReadWindow(qsizetype start)
    {
        winStart_ = start;
        winEnd_ = std::min(n_, start + WindowSize);
        scan_ = start;
        lastMarker_ = -1;
    }

    const char* d_;
    qsizetype n_;
    qsizetype winStart_ = 0;
    qsizetype winEnd_ = 0;
    qsizetype scan_ = 0;
    qsizetype lastMarker_ = -1;
};

} // namespace

std::optional<TVarTab::Hit> TVarTab::Find(const QByteArray& name)
{
    // The name of a dead record reads as the empty text; a stored name holds no zero byte.
    if (name.isEmpty() || name.contains('\0'))
        return std::nullopt;
    TRecordScan scan(data_);
    while (const auto record = scan.Next()) {
        if (scan.Name(*record) == name)
            return HitAt(record->start, record->marker);
    }
    return std::nullopt;
}

TVarTab::Hit TVarTab::HitAt(qsizetype start, qsizetype marker)
{
    // The end byte must stand within the window read after the value marker.
    const qsizetype valueStart = marker + 1;
    const qsizetype chunk = std::min(data_.size() - valueStart, qsizetype(WindowSize));
    chunkLength_ = static_cast<int>(chunk);
    const char* area = data_.constData() + valueStart;
    const void* end = chunk > 0 ? std::memchr(area, EndByte, static_cast<size_t>(chunk)) : nullptr;
    const int length = end ? static_cast<int>(static_cast<const char*>(end) - area) : 0;
    return Hit{start + 1, valueStart, length};
}

QByteArray TVarTab::ValueText(const Hit& hit) const
{
    const char* area = data_.constData() + hit.valueStart;
    const void* zero = std::memchr(area, '\0', static_cast<size_t>(hit.length));
    return QByteArray(area, zero ? static_cast<const char*>(zero) - area : hit.length);
}

int TVarTab::GetVar(const QByteArray& name, QByteArray* value)
{
    const auto hit = Find(name);
    if (!hit || hit->length == 0) {
        if (value)
            value->clear();
        return 0;
    }
    if (value)
        *value = ValueText(*hit);
    return hit->length;
}

void TVarTab::CheckBytes(const QByteArray& name, const QByteArray& text)
{
    auto hasControl = [](const QByteArray& bytes) {
        return std::any_of(bytes.begin(), bytes.end(),
                           [](char c) { return c >= 0x01 && c <= 0x03; });
    };
    if (name.isEmpty())
        throw TStorageError(
            QStringLiteral("Eine Variable ohne Namen kann nicht gespeichert werden."));
    // A name cut at a zero byte would be another name, and its record another variable's.
    if (hasControl(name) || name.contains('\0'))
        throw TStorageError(
            QStringLiteral("Der Variablenname \"%1\" enthält ein unzulässiges Steuerzeichen.")
                .arg(QString::fromLatin1(name.toPercentEncoding(" _-.")).left(64)));
    if (hasControl(text))
        throw TStorageError(
            QStringLiteral("Der Wert der Variablen \"%1\" enthält ein unzulässiges Steuerzeichen "
                           "(0x01 bis 0x03) und wurde nicht gespeichert.")
                .arg(QString::fromLatin1(name)));
}

int TVarTab::SetVar(const QByteArray& name, const QByteArray& rawValue)
{
    const QByteArray text = CutAtZero(rawValue);
    CheckBytes(name, text);
    const int v = static_cast<int>(text.size()) + 1;

    // A stream written by this table has one live record per name; a loaded one may hold
    // more. Each record found before one that can take the text dies, so that the text stored
    // is always the one found.
    while (const auto hit = Find(name)) {
        if (hit->length >= v) {
            // The new text fits: the record now ends right after it, the rest becomes filler.
            char* area = data_.data() + hit->valueStart;
            std::memcpy(area, text.constData(), static_cast<size_t>(text.size()));
            area[text.size()] = '\0';
            area[text.size() + 1] = EndByte;
            std::memset(area + text.size() + 2, 0, static_cast<size_t>(hit->length - v));
            return v;
        }
        // Too long for the value area (or an area without end byte): the record dies.
        std::memset(data_.data() + hit->nameStart, 0, static_cast<size_t>(name.size()));
    }
    data_.reserve(data_.size() + MaxNameLength + text.size() + 4);
    data_.append(StartByte);
    data_.append(name.left(MaxNameLength));
    data_.append(MarkerByte);
    data_.append(text);
    data_.append('\0');
    data_.append(EndByte);
    return v;
}

int TVarTab::SetFloatVar(const QByteArray& name, double value)
{
    char text[StoredNumberDigits + 8];
    ftoa(value, text, StoredNumberDigits);
    return SetVar(name, QByteArray(text));
}

bool TVarTab::GetFloatVar(const QByteArray& name, double* value)
{
    QByteArray text;
    if (GetVar(name, &text) == 0) {
        if (value)
            *value = 0.0;
        return false;
    }
    double number = 0.0;
    TextToF(text.left(FloatReadLength).constData(), &number);
    if (value)
        *value = number;
    return true;
}

QByteArray TVarTab::ToFileImage() const
{
    const QByteArray key = FileKey();
    const qsizetype blocks = (data_.size() + BlockSize - 1) / BlockSize;
    QByteArray image(static_cast<qsizetype>(blocks + 2) * BlockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(image.data());
    unsigned checksum = 0;
    unsigned char block[BlockSize];
    for (qsizetype i = 0; i < blocks; ++i) {
        const qsizetype offset = i * BlockSize;
        const qsizetype count = std::min<qsizetype>(BlockSize, data_.size() - offset);
        std::memset(block, 0, BlockSize);
        std::memcpy(block, data_.constData() + offset, static_cast<size_t>(count));
        AddToChecksum(checksum, block, BlockSize);
        mdc_encrypt(block, out + offset, key.constData());
    }
    MakeTrailer(block, static_cast<double>(blocks));
    mdc_encrypt(block, out + blocks * BlockSize, key.constData());
    MakeTrailer(block, checksum);
    mdc_encrypt(block, out + (blocks + 1) * BlockSize, key.constData());
    return image;
}

namespace {

// Checks the block count of the trailer (the last 64 bytes of a file of the given size) and
// returns the stored checksum, or nothing when the file cannot be intact.
std::optional<double> StoredChecksum(qsizetype size, const char* lastTwoBlocks)
{
    if (size < 2 * TVarTab::BlockSize || size % TVarTab::BlockSize != 0)
        return std::nullopt;
    const QByteArray key = TVarTab::FileKey();
    auto trailerValue = [&](const char* block) {
        unsigned char plain[TVarTab::BlockSize + 1];
        mdc_decrypt(block, plain, key.constData());
        plain[TVarTab::BlockSize] = 0;
        double number = 0.0;
        TextToF(reinterpret_cast<const char*>(plain), &number);
        return std::round(number);
    };
    const double storedCount = trailerValue(lastTwoBlocks);
    const double storedSum = trailerValue(lastTwoBlocks + TVarTab::BlockSize);
    if (static_cast<double>(size / TVarTab::BlockSize - 2) != storedCount)
        return std::nullopt;
    return storedSum;
}

// Deciphers the data blocks into a stream; nothing when their byte sum differs from the stored one.
std::optional<QByteArray> DecipherBlocks(const char* blocks, qsizetype count, double storedSum)
{
    const QByteArray key = TVarTab::FileKey();
    QByteArray plain(count * TVarTab::BlockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    unsigned checksum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        mdc_decrypt(blocks + i * TVarTab::BlockSize, out + i * TVarTab::BlockSize, key.constData());
        AddToChecksum(checksum, out + i * TVarTab::BlockSize, TVarTab::BlockSize);
    }
    if (static_cast<double>(checksum) != storedSum)
        return std::nullopt;
    return plain;
}

} // namespace

bool TVarTab::LoadFromFileImage(const QByteArray& image)
{
    data_.clear();
    const qsizetype size = image.size();
    const auto storedSum = StoredChecksum(
        size, size >= 2 * BlockSize ? image.constData() + size - 2 * BlockSize : nullptr);
    if (!storedSum)
        return false;
    auto plain = DecipherBlocks(image.constData(), size / BlockSize - 2, *storedSum);
    if (!plain)
        return false;
    data_ = std::move(*plain);
    return true;
}

bool TVarTab::SaveToFile(const QString& path) const
{
    // A file without any write bit is write-protected, whoever runs the program: root may
    // write anything, and replacing the file would also clear its protection. Nor is a file
    // replaced that the user may not write (another user's, for instance).
    const QFileInfo existing(path);
    if (FileReplace::WriteProtected(path) || (existing.exists() && !existing.isWritable()))
        throw TStorageError::CannotCreate(path, EACCES);
    if (const int error = FileReplace::Write(path, ToFileImage()); error != 0)
        throw TStorageError::CannotCreate(path, error);
    return true;
}

bool TVarTab::LoadFromFile(const QString& path)
{
    data_.clear();
    // Only a regular file (after following links): opening a pipe would wait for a writer,
    // and a device or a folder holds no table.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.isSequential())
        throw TStorageError::CannotOpen(path);
    // The trailer first: a file that is no table (however large) is refused without reading it.
    const qsizetype size = file.size();
    QByteArray trailer;
    if (size >= 2 * BlockSize && file.seek(size - 2 * BlockSize))
        trailer = file.read(2 * BlockSize);
    if (file.error() != QFileDevice::NoError)
        throw TStorageError::CannotOpen(path);
    const auto storedSum =
        StoredChecksum(size, trailer.size() == 2 * BlockSize ? trailer.constData() : nullptr);
    if (!storedSum)
        return false;
    QByteArray blocks;
    if (file.seek(0))
        blocks = file.read(size - 2 * BlockSize);
    if (file.error() != QFileDevice::NoError || blocks.size() != size - 2 * BlockSize)
        throw TStorageError::CannotOpen(path);
    auto plain = DecipherBlocks(blocks.constData(), blocks.size() / BlockSize, *storedSum);
    if (!plain)
        return false;
    data_ = std::move(*plain);
    return true;
}

void TVarTab::LoadFromStream(const QByteArray& stream)
{
    data_ = stream;
    data_.detach();
}

QList<std::pair<QByteArray, QByteArray>> TVarTab::LiveVariables()
{
    // The first record of each name is the one the search finds for it.
    QList<std::pair<QByteArray, QByteArray>> result;
    QSet<QByteArray> seen;
    TRecordScan scan(data_);
    while (const auto record = scan.Next()) {
        const QByteArray name = scan.Name(*record).toByteArray();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        const Hit hit = HitAt(record->start, record->marker);
        if (hit.length > 0)
            result.append({name, ValueText(hit)});
    }
    return result;
}
