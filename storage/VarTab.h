// TVarTab: named text values held as one stream of records, saved as an enciphered file
// with a block-count and a checksum trailer.
//
// Record: 0x01, name (1..32 bytes), 0x02, value area (value text, zero byte, zero filler),
// 0x03. Zero bytes may stand between records; a record whose name bytes are all zero is dead.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class TVarTab
{
public:
    static constexpr int WindowSize = 4096;     // bytes the search reads at a time
    static constexpr int MaxNameLength = 32;    // longer names are stored cut
    static constexpr int MaxValueLength = 4094; // longest value text that can be found again
    static constexpr int BlockSize = 32;
    static constexpr int KeySize = 96;
    static constexpr int StoredNumberDigits = 250; // ftoa digits of stored numbers
    static constexpr int TrailerDigits = 31;       // ftoa digits of the trailer counters
    static constexpr int FloatReadLength = 55;     // characters TextToF reads of a number

    // Shown when a loaded file fails the integrity check.
    static QString IntegrityMessage();
    static QString IntegrityCaption() { return QStringLiteral("Warning"); }

    TVarTab();

    // Empties the record stream.
    void Clear();

    // Looks the name up (first live record, case-sensitive, whole name). Returns the length of
    // its value area, or 0 when there is none; when found and value is given, the value text.
    int GetVar(const QByteArray& name, QByteArray* value = nullptr);

    // Stores value (cut at its first zero byte) under name; returns value length + 1.
    // Throws TStorageError for an empty name, for a name or value containing 0x01..0x03, which
    // would break the record structure, and for a name containing a zero byte (cut there, it
    // would name another variable). A name with a zero byte is never found either.
    int SetVar(const QByteArray& name, const QByteArray& value);

    // Numbers as ftoa text with 250 significant digits.
    int SetFloatVar(const QByteArray& name, double value);
    bool GetFloatVar(const QByteArray& name, double* value);

    // Writes the table as an enciphered file (through FileReplace). The previous file stays
    // untouched until the new one is completely written and synced. Throws
    // TStorageError("Cannot create file ...") with the error number of the failing step, also
    // for an existing file without any write bit, whoever runs the program.
    bool SaveToFile(const QString& path) const;

    // Reads an enciphered file. Returns false (and leaves the table empty) when the file fails
    // the integrity check. Throws TStorageError("Cannot open file ...") when it cannot be read
    // or is no regular file after following links (a pipe, a device, a folder); the table is
    // then empty.
    bool LoadFromFile(const QString& path);

    // The file image (enciphered blocks and trailer) of the table, and its reverse.
    QByteArray ToFileImage() const;
    bool LoadFromFileImage(const QByteArray& image);

    // Replaces the record stream by a copy of another stream.
    void LoadFromStream(const QByteArray& stream);

    // The record stream, for read-only use.
    const QByteArray& Data() const { return data_; }

    // Bytes read by the last successful search, counted from the byte after the value marker.
    int ChunkLength() const { return chunkLength_; }

    // Every live variable as the search finds it: the first live record of each name, in
    // stream order (the search and this list walk the records the same way).
    QList<std::pair<QByteArray, QByteArray>> LiveVariables();

    // The 96-byte file key.
    static QByteArray FileKey();

private:
    struct Hit
    {
        qsizetype nameStart;  // first name byte
        qsizetype valueStart; // first byte of the value area
        int length;           // L, or 0 when the value area has no end within the window
    };

    std::optional<Hit> Find(const QByteArray& name);
    // The record whose start byte and value marker stand at these offsets.
    Hit HitAt(qsizetype start, qsizetype marker);
    QByteArray ValueText(const Hit& hit) const;
    static void CheckBytes(const QByteArray& name, const QByteArray& text);

    QByteArray data_;
    int chunkLength_ = 0;
};
