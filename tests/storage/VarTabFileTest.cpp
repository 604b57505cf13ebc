// The enciphered file: layout, integrity check and safe saving.
#include "VarTab.h"

#include "StorageError.h"
#include "Tavrik32.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Deciphers the 32-byte block at the given index of a file image with the file key. Blocks are
// enciphered one by one, so any block can be read alone.
QByteArray DecryptBlock(const QByteArray& image, qsizetype index)
{
    QByteArray plain(32, '\0');
    mdc_decrypt(image.constData() + index * 32, plain.data(), TVarTab::FileKey().constData());
    return plain;
}

// Enciphers one 32-byte block, used to forge a block whose content the load check must then judge.
QByteArray EncryptBlock(const QByteArray& plain)
{
    QByteArray out(32, '\0');
    mdc_encrypt(plain.constData(), out.data(), TVarTab::FileKey().constData());
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // EXPECT instead of ASSERT, because GoogleTest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives each test one temporary folder; Entries lists all its entries, hidden ones included, to
// show that a save leaves no temporary file.
class VarTabFile : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST(FileKey, IsThePassphraseWithItsZeroByteIn96Bytes)
{
    const QByteArray key = TVarTab::FileKey();
    // 96 bytes are the 29 passphrase characters followed by 67 zero bytes, the first of which ends
    // the passphrase.
    ASSERT_EQ(key.size(), 96);
    EXPECT_EQ(key.left(29), "Vecer pada hmla nad lukami rk");
    EXPECT_EQ(key.mid(29), QByteArray(67, '\0'));
}

TEST_F(VarTabFile, EmptyTableIsTwoTrailerBlocks)
{
    TVarTab t;
    ASSERT_TRUE(t.SaveToFile(Path("empty.ski")));
    const QByteArray image = ReadAll(Path("empty.ski"));
    // With no data blocks the file is only the trailer: a block count of 0 and a byte sum of 0,
    // each written as text ending in '.' and zero-padded to 32 bytes.
    ASSERT_EQ(image.size(), 64);
    EXPECT_EQ(DecryptBlock(image, 0), QByteArray("0.") + QByteArray(30, '\0'));
    EXPECT_EQ(DecryptBlock(image, 1), QByteArray("0.") + QByteArray(30, '\0'));

    TVarTab u;
    // The variable set before loading must not survive a successful load.
    u.SetVar("stale", "x");
    EXPECT_TRUE(u.LoadFromFile(Path("empty.ski")));
    EXPECT_TRUE(u.Data().isEmpty());
}

TEST_F(VarTabFile, StreamIsCutIntoPaddedBlocksWithCountAndChecksum)
{
    TVarTab t;
    // 33 bytes is one more than a block, so the second data block holds one byte and 31 zeros of
    // padding.
    QByteArray stream(33, '\0');
    for (int i = 0; i < 33; ++i)
        stream[i] = static_cast<char>(0x20 + i);
    t.LoadFromStream(stream);
    t.SaveToFile(Path("t.ski"));
    const QByteArray image = ReadAll(Path("t.ski"));
    ASSERT_EQ(image.size(), 4 * 32);
    EXPECT_EQ(DecryptBlock(image, 0), stream.left(32));
    EXPECT_EQ(DecryptBlock(image, 1), stream.mid(32) + QByteArray(31, '\0'));
    // The trailer follows the data: first the number of data blocks, then the byte sum of the
    // stream, here 0x20 through 0x40, so (32+64)·33/2 = 1584.
    EXPECT_EQ(DecryptBlock(image, 2), QByteArray("2.") + QByteArray(30, '\0'));
    int sum = 0;
    for (char c : stream)
        sum += static_cast<unsigned char>(c);
    EXPECT_EQ(DecryptBlock(image, 3), QByteArray::number(sum) + '.' +
                                          QByteArray(31 - QByteArray::number(sum).size(), '\0'));
    // Each block is enciphered on its own.
    EXPECT_EQ(image.left(32), EncryptBlock(stream.left(32)));

    TVarTab u;
    EXPECT_TRUE(u.LoadFromFile(Path("t.ski")));
    EXPECT_EQ(u.Data(), stream + QByteArray(31, '\0'));
}

TEST_F(VarTabFile, ChecksumSubtracts65535WhenItExceedsIt)
{
    TVarTab t;
    t.LoadFromStream(QByteArray(300, '\xff')); // 76500 -> 10965
    t.SaveToFile(Path("c.ski"));
    const QByteArray image = ReadAll(Path("c.ski"));
    const qsizetype blocks = image.size() / 32;
    // 300 bytes fill 10 data blocks (9 full plus 12 bytes), and the last of the two trailer blocks
    // holds the sum: 300·255 = 76500, minus 65535 gives 10965.
    EXPECT_EQ(DecryptBlock(image, blocks - 1).left(7), QByteArray("10965.\0", 7));
}

TEST_F(VarTabFile, LoadedTableKeepsPaddingAndAppendsAfterIt)
{
    TVarTab t;
    t.SetVar("A", "1");
    t.SaveToFile(Path("p.ski"));
    TVarTab u;
    ASSERT_TRUE(u.LoadFromFile(Path("p.ski")));
    // The save padded the 6-byte record for A to a full block, and the load keeps that padding.
    EXPECT_EQ(u.Data().size(), 32);
    u.SetVar("B", "2");
    // B's record lands after the padding, at offset 32: 0x01, name, 0x02, value, then 0x00 and
    // 0x03.
    EXPECT_EQ(u.Data().mid(32), QByteArray("\x01"
                                           "B\x02"
                                           "2\0\x03",
                                           6));
    // Both names are still found, so lookups pass over the zero padding between A's record and
    // B's.
    EXPECT_EQ(u.GetVar("A"), 2);
    EXPECT_EQ(u.GetVar("B"), 2);
}

TEST_F(VarTabFile, RandomTablesSurviveTheRoundTrip)
{
    // A fixed seed makes the 20 rounds repeat exactly on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        TVarTab t;
        const int count = static_cast<int>(rng() % 200);
        for (int i = 0; i < count; ++i) {
            QByteArray value(static_cast<int>(rng() % 300), '\0');
            for (auto& c : value)
                c = static_cast<char>(0x04 + rng() % 252);
            // There are only 120 distinct names, so many SetVar calls hit a name already set, and
            // LiveVariables must still agree after the round trip.
            t.SetVar("Var" + QByteArray::number(rng() % 120), value);
        }
        t.SaveToFile(Path("r.ski"));
        TVarTab u;
        ASSERT_TRUE(u.LoadFromFile(Path("r.ski")));
        QByteArray padded = t.Data();
        // The load yields the saved stream padded to a multiple of 32. For example, 70 bytes get
        // 26 zeros, while 64 get none because of the outer % 32.
        padded.append(QByteArray((32 - padded.size() % 32) % 32, '\0'));
        ASSERT_EQ(u.Data(), padded);
        ASSERT_EQ(u.LiveVariables(), t.LiveVariables());
    }
}

// Ways of damaging a saved file; each must make LoadFromFile return false without throwing and
// leave the table empty.
enum class Damage
{
    ChangedDataBlock,
    AppendedBlock,
    RemovedDataBlock,
    RemovedTrailer,
    TruncatedByOneByte,
    ExtraByte,
    ShorterThan64,
    Empty,
};

class Tampering : public VarTabFile, public testing::WithParamInterface<Damage>
{
};

TEST_P(Tampering, IsRefusedAndLeavesTheTableEmpty)
{
    TVarTab t;
    for (int i = 0; i < 20; ++i)
        t.SetVar("Name" + QByteArray::number(i), "Value " + QByteArray::number(i * 7));
    t.SaveToFile(Path("d.ski"));
    QByteArray image = ReadAll(Path("d.ski"));
    const qsizetype blocks = image.size() / 32;
    // More than four blocks means at least three data blocks, so each kind of damage below still
    // leaves data around the block it touches.
    ASSERT_GT(blocks, 4);

    switch (GetParam()) {
    case Damage::ChangedDataBlock: {
        // Block 1 is deciphered, one byte is raised by one and the block is enciphered again, so
        // the block count still fits and only the sum differs.
        QByteArray plain = DecryptBlock(image, 1);
        plain[5] = static_cast<char>(plain[5] + 1); // the checksum no longer matches
        image.replace(32, 32, EncryptBlock(plain));
        break;
    }
    case Damage::AppendedBlock:
        // The file gains a copy of its first block after the trailer.
        image.append(image.mid(0, 32));
        break;
    case Damage::RemovedDataBlock:
        image.remove(32, 32);
        break;
    case Damage::RemovedTrailer:
        // Without the last block, the block count now sits where the byte sum is expected.
        image.chop(32);
        break;
    case Damage::TruncatedByOneByte:
        image.chop(1);
        break;
    case Damage::ExtraByte:
        image.append('\0');
        break;
    case Damage::ShorterThan64:
        // Only one block remains, fewer than the two trailer blocks every file has.
        image = image.right(32);
        break;
    case Damage::Empty:
        image.clear();
        break;
    }
    WriteAll(Path("d.ski"), image);

    TVarTab u;
    // The stale variable shows that a refused file also clears what the table held before.
    u.SetVar("stale", "x");
    EXPECT_FALSE(u.LoadFromFile(Path("d.ski")));
    EXPECT_TRUE(u.Data().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Damages, Tampering,
                         testing::Values(Damage::ChangedDataBlock, Damage::AppendedBlock,
                                         Damage::RemovedDataBlock, Damage::RemovedTrailer,
                                         Damage::TruncatedByOneByte, Damage::ExtraByte,
                                         Damage::ShorterThan64, Damage::Empty));

TEST_F(VarTabFile, SwappedDataBlocksPassTheSumButMoveTheRecords)
{
    // The checksum is a plain byte sum: two swapped data blocks keep it. Such a file loads,
    // which is what the format guarantees and no more.
    TVarTab t;
    t.LoadFromStream(QByteArray(32, 'a') + QByteArray(32, 'b'));
    t.SaveToFile(Path("s.ski"));
    QByteArray image = ReadAll(Path("s.ski"));
    // Blocks 0 and 1 are exchanged and the trailer is kept; 32 a's and 32 b's have the same byte
    // sum in either order.
    image = image.mid(32, 32) + image.left(32) + image.mid(64);
    WriteAll(Path("s.ski"), image);
    TVarTab u;
    EXPECT_TRUE(u.LoadFromFile(Path("s.ski")));
    EXPECT_EQ(u.Data(), QByteArray(32, 'b') + QByteArray(32, 'a'));
}

TEST_F(VarTabFile, MissingFileCannotBeOpened)
{
    TVarTab t;
    t.SetVar("stale", "x");
    try {
        // A missing file throws instead of returning false, unlike the damaged files above, and
        // the table is still cleared.
        t.LoadFromFile(Path("missing.ski"));
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        EXPECT_EQ(e.Text(), "Cannot open file " + Path("missing.ski"));
    }
    EXPECT_TRUE(t.Data().isEmpty());
    EXPECT_THROW(t.LoadFromFile(dir.path()), TStorageError);
}

class FailedSave : public VarTabFile
{
protected:
    // Each test starts from a saved sketch.ski with known bytes, plus a larger table of 50 values
    // of 100 bytes that would overwrite it.
    void SetUp() override
    {
        original.SetVar("Keep", "the old content");
        ASSERT_TRUE(original.SaveToFile(Path("sketch.ski")));
        before = ReadAll(Path("sketch.ski"));
        for (int i = 0; i < 50; ++i)
            bigger.SetVar("N" + QByteArray::number(i), QByteArray(100, 'z'));
    }

    // Checks that a failed save left the old file byte for byte and added nothing to the folder,
    // not even a temporary file.
    void ExpectOldFileIntactAndNoLeftovers()
    {
        EXPECT_EQ(ReadAll(Path("sketch.ski")), before);
        EXPECT_EQ(Entries(), QStringList{"sketch.ski"});
    }

    TVarTab original, bigger;
    QByteArray before;
};

TEST_F(FailedSave, WriteErrorPartWayKeepsTheOldFile)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "needs a file size limit (RLIMIT_FSIZE), which only Linux has";
#else
    // Let the kernel refuse every write beyond 100 bytes (as a full disk would).
    struct rlimit old
    {
    };
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ would end the process when a write passes the limit; with it ignored, the write
    // fails with an error that the save must handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 100 bytes is far below the size of the bigger table, so the write fails part way.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        bigger.SaveToFile(Path("sketch.ski"));
    } catch (const TStorageError& e) {
        threw = true;
        // The error names the target path, not the temporary file whose write failed.
        EXPECT_EQ(e.Text(), "Cannot create file " + Path("sketch.ski"));
    }
    // The limit and the handler are restored before the checks, whatever the save did.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    ExpectOldFileIntactAndNoLeftovers();
#endif
}

TEST_F(FailedSave, FolderThatDoesNotExist)
{
    EXPECT_THROW(bigger.SaveToFile(Path("no/such/folder/x.ski")), TStorageError);
    ExpectOldFileIntactAndNoLeftovers();
}

TEST_F(FailedSave, TargetThatIsAFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ski"));
    EXPECT_THROW(bigger.SaveToFile(Path("folder.ski")), TStorageError);
    EXPECT_TRUE(QFileInfo(Path("folder.ski")).isDir());
    EXPECT_EQ(ReadAll(Path("sketch.ski")), before);
    // The folder at the target is left as it was, and the other file is untouched.
    EXPECT_EQ(Entries(), (QStringList{"folder.ski", "sketch.ski"}));
}

// Write protection is the permission bits, for every user: root may write anything, but a
// file without any write bit is not replaced (nor its bits cleared).
class WriteProtected : public VarTabFile, public testing::WithParamInterface<QFile::Permissions>
{
};

TEST_P(WriteProtected, FileIsNotReplacedWhoeverSaves)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "mode bits and symbolic links are Linux's; on Windows the read-only "
                    "attribute protects (ReadOnlyAttributeProtectsTheFile)";
#else
    TVarTab old;
    old.SetVar("Final", "version");
    ASSERT_TRUE(old.SaveToFile(Path("final.ski")));
    // None of the four cases has a write bit: they range from read for everyone down to no bits at
    // all.
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), GetParam()));
    // link.ski points at the protected file, so a save through the link must be refused as well.
    ASSERT_TRUE(QFile::link(Path("final.ski"), Path("link.ski")));
    const QByteArray before = ReadAll(Path("final.ski"));

    TVarTab t;
    t.SetVar("Draft", "over it");
    for (const QString& path : {Path("final.ski"), Path("link.ski")}) {
        try {
            t.SaveToFile(path);
            ADD_FAILURE() << "saved over " << path.toStdString();
        } catch (const TStorageError& e) {
            // The message names the path that was asked for, which is the link's own path in the
            // second round.
            EXPECT_EQ(e.Text(), "Cannot create file " + path);
        }
    }
    EXPECT_EQ(ReadAll(Path("final.ski")), before);
    // The bits of owner, group and others (those of the current user depend on who runs this).
    const QFile::Permissions modeBits(0x7077);
    EXPECT_EQ(QFile::permissions(Path("final.ski")) & modeBits, GetParam());
    // The link is not replaced by a regular file either.
    EXPECT_TRUE(QFileInfo(Path("link.ski")).isSymLink());
    EXPECT_EQ(Entries(), (QStringList{"final.ski", "link.ski"}));
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteProtected,
                         testing::Values(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                                         QFile::ReadOwner,
                                         QFile::ReadOwner | QFile::ExeOwner | QFile::ExeOther,
                                         QFile::Permissions()));

#ifdef Q_OS_WIN
// Windows keeps write protection as the file's read-only attribute (what QFile::setPermissions
// sets when no write permission is left).
TEST_F(VarTabFile, ReadOnlyAttributeProtectsTheFile)
{
    TVarTab old;
    old.SetVar("Final", "version");
    ASSERT_TRUE(old.SaveToFile(Path("final.ski")));
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), QFile::ReadOwner | QFile::ReadUser));
    const QByteArray before = ReadAll(Path("final.ski"));
    TVarTab t;
    t.SetVar("Draft", "over it");
    EXPECT_THROW(t.SaveToFile(Path("final.ski")), TStorageError);
    EXPECT_EQ(ReadAll(Path("final.ski")), before);
    EXPECT_FALSE(QFileInfo(Path("final.ski")).isWritable());
    EXPECT_EQ(Entries(), QStringList{"final.ski"});
    // Writable again, it is replaced (and the test folder can be removed).
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(t.SaveToFile(Path("final.ski")));
}
#endif

TEST_F(VarTabFile, OneWriteBitIsEnoughForTheOwnerOfTheFile)
{
    TVarTab t;
    t.SetVar("A", "1");
    ASSERT_TRUE(t.SaveToFile(Path("w.ski")));
    // Writable by the owner only; the saving process is its owner.
    ASSERT_TRUE(QFile::setPermissions(Path("w.ski"), QFile::ReadOwner | QFile::WriteOwner));
    t.SetVar("B", "2");
    // With only ReadOwner and WriteOwner set, the owner's write bit is enough for the save to
    // replace the file.
    EXPECT_TRUE(t.SaveToFile(Path("w.ski")));
    TVarTab u;
    ASSERT_TRUE(u.LoadFromFile(Path("w.ski")));
    EXPECT_EQ(u.GetVar("B"), 2);
}

// Only regular files are opened (after following links): a pipe, a device or a folder gets the
// "cannot open" error at once instead of a wait or an integrity message.
TEST_F(VarTabFile, OnlyRegularFilesAreOpened)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "FIFOs, /dev/null and /dev/zero are Linux's";
#else
    const QString pipe = Path("pipe.ski");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Held open for writing, so that even opening the pipe for reading could not block.
    const int writer = open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(QFile::link(pipe, Path("pipe-link.ski")));
    // The named pipe, a link to it, two devices and a folder: none of them is a regular file once
    // links are followed.
    for (const QString& path : {pipe, Path("pipe-link.ski"), QStringLiteral("/dev/null"),
                                QStringLiteral("/dev/zero"), dir.path()}) {
        TVarTab t;
        t.SetVar("stale", "x");
        try {
            const bool loaded = t.LoadFromFile(path);
            ADD_FAILURE() << path.toStdString() << " opened, loaded: " << loaded;
        } catch (const TStorageError& e) {
            EXPECT_EQ(e.Text(), "Cannot open file " + path);
        }
        // Each refusal also clears the table, as the stale variable shows.
        EXPECT_TRUE(t.Data().isEmpty());
    }
    close(writer);

    TVarTab saved;
    saved.SetVar("A", "1");
    ASSERT_TRUE(saved.SaveToFile(Path("real.ski")));
    ASSERT_TRUE(QFile::link(Path("real.ski"), Path("real-link.ski")));
    TVarTab t;
    // A link to a regular file is followed and loads normally.
    ASSERT_TRUE(t.LoadFromFile(Path("real-link.ski")));
    EXPECT_EQ(t.GetVar("A"), 2);
#endif
}

TEST_F(VarTabFile, SavingKeepsThePermissionBits)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "mode bits of owner, group and others are Linux's";
#endif
    TVarTab t;
    t.SetVar("A", "1");
    t.SaveToFile(Path("m.ski"));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("m.ski"), mode));
    t.SetVar("B", "2");
    // The second save replaces the file, yet the mode set above (owner read and write, group read)
    // must carry over to the new file.
    t.SaveToFile(Path("m.ski"));
    // The mask keeps the owner, group and others bits, so other flags in the result do not affect
    // the comparison.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(Path("m.ski")) & modeBits, mode);
    TVarTab u;
    ASSERT_TRUE(u.LoadFromFile(Path("m.ski")));
    EXPECT_EQ(u.GetVar("B"), 2);
}

} // namespace
