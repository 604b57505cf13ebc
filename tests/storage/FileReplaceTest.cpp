// Replacing a file through a temporary file of our own naming: the names, the clean-up of
// temporary files that killed saves left behind, and what is never replaced.
#include "FileReplace.h"
#include "StorageError.h"
#include "VarTab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each test gets its own temporary folder. Entries lists everything in it by name, hidden and
// system entries included but not . and .., so any leftover temporary file shows up.
class FileReplaceTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    void Touch(const QString& name)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        // A file that cannot be opened reads as empty instead of failing the test here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(FileReplaceNames, TemporaryNamesBelongToOneFile)
{
    // The cases accept a dot, the exact target name, ".ovix-" and six letters and digits. They
    // reject five or seven characters, a '-' among them, a missing leading dot, another file's
    // name, and the target or a temporary name used as its own target.
    EXPECT_TRUE(FileReplace::IsTemporaryFor(".a.ski.ovix-Ab3xY9", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor(".a.ski.ovix-Ab3xY", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor(".a.ski.ovix-Ab3xY9z", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor(".a.ski.ovix-Ab3x-9", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor("a.ski.ovix-Ab3xY9", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor(".b.ski.ovix-Ab3xY9", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor("a.ski", "a.ski"));
    EXPECT_FALSE(FileReplace::IsTemporaryFor(".a.ski.ovix-Ab3xY9", ".a.ski.ovix-Ab3xY9"));
}

TEST_F(FileReplaceTest, LeftoversOfKilledSavesGoWithTheNextSave)
{
    // The target exists first, so the second Write below replaces a file instead of creating one.
    ASSERT_EQ(FileReplace::Write(Path("a.ski"), "first"), 0);
    // Left by killed saves of a.ski.
    Touch(".a.ski.ovix-Ab3xY9");
    Touch(".a.ski.ovix-000000");
    // A save of a.ski that is still writing holds its file locked (on Windows: open).
    Touch(".a.ski.ovix-Busy42");
#ifdef Q_OS_WIN
    QFile busy(Path(".a.ski.ovix-Busy42"));
    ASSERT_TRUE(busy.open(QIODevice::ReadOnly));
#else
    const int busy = ::open(QFile::encodeName(Path(".a.ski.ovix-Busy42")).constData(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
#endif
    // Not ours, or another file's.
    Touch(".a.ski.ovix-Ab3xY");
    Touch("a.ski.ovix-Ab3xY9");
    Touch(".b.ski.ovix-Ab3xY9");
    // This folder's name fits the pattern, with six characters after the dash, yet as a folder it
    // must not be removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".a.ski.ovix-Folder"));

    ASSERT_EQ(FileReplace::Write(Path("a.ski"), "second"), 0);
#ifdef Q_OS_WIN
    busy.close();
#else
    ::close(busy);
#endif
    EXPECT_EQ(Read("a.ski"), "second");
    // Only the two unlocked leftovers that match the pattern are gone; the locked one, the folder
    // and the names that do not match all remain.
    EXPECT_EQ(Entries(),
              (QStringList{".a.ski.ovix-Ab3xY", ".a.ski.ovix-Busy42", ".a.ski.ovix-Folder",
                           ".b.ski.ovix-Ab3xY9", "a.ski", "a.ski.ovix-Ab3xY9"}));
}

TEST_F(FileReplaceTest, LongestFileNameStillGetsATemporaryName)
{
    // 251 x's plus ".ski" make 255 characters, the usual per-name limit, so adding the dot and the
    // ".ovix-" suffix would exceed it. The save must still work and leave only the target.
    const QString name = QString(251, u'x') + QStringLiteral(".ski");
    ASSERT_EQ(FileReplace::Write(Path(name), "content"), 0);
    EXPECT_EQ(Read(name), "content");
    EXPECT_EQ(Entries(), QStringList{name});
}

TEST_F(FileReplaceTest, OnlyRegularFilesAreReplaced)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "FIFOs and symbolic links are Linux's (FolderAndMissingFolderAreRefused)";
#else
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.ski")).constData(), 0600), 0);
    // Write returns errno values, 0 on success: EINVAL for a FIFO, EISDIR for a folder, ENOENT for
    // a missing folder and ELOOP for a cycle of links.
    EXPECT_EQ(FileReplace::Write(Path("pipe.ski"), "x"), EINVAL);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ski"));
    EXPECT_EQ(FileReplace::Write(Path("folder.ski"), "x"), EISDIR);
    EXPECT_EQ(FileReplace::Write(Path("missing/a.ski"), "x"), ENOENT);
    ASSERT_TRUE(QFile::link("loop2.ski", Path("loop1.ski")));
    ASSERT_TRUE(QFile::link("loop1.ski", Path("loop2.ski")));
    EXPECT_EQ(FileReplace::Write(Path("loop1.ski"), "x"), ELOOP);
    // No temporary file is left, and the check below confirms the FIFO was not replaced by a
    // regular file.
    EXPECT_EQ(Entries(), (QStringList{"folder.ski", "loop1.ski", "loop2.ski", "pipe.ski"}));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(Path("pipe.ski")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}

TEST_F(FileReplaceTest, FolderAndMissingFolderAreRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ski"));
    EXPECT_EQ(FileReplace::Write(Path("folder.ski"), "x"), EISDIR);
    EXPECT_EQ(FileReplace::Write(Path("missing/a.ski"), "x"), ENOENT);
    EXPECT_EQ(Entries(), QStringList{"folder.ski"});
}

#ifdef Q_OS_WIN
// The read-only attribute is write protection on Windows: such a file is not replaced.
TEST_F(FileReplaceTest, ReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(FileReplace::Write(Path("final.ski"), "final"), 0);
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), QFile::ReadOwner | QFile::ReadUser));
    EXPECT_EQ(FileReplace::Write(Path("final.ski"), "draft"), EACCES);
    EXPECT_EQ(Read("final.ski"), "final");
    EXPECT_EQ(Entries(), QStringList{"final.ski"});
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), QFile::ReadOwner | QFile::WriteOwner));
}
#endif

TEST_F(FileReplaceTest, LinkIsFollowedAndKept)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "symbolic links are Linux's (on Windows they need a privilege)";
#else
    // A link to a file that does not exist yet creates that file.
    ASSERT_TRUE(QFile::link("real.ski", Path("link.ski")));
    ASSERT_EQ(FileReplace::Write(Path("link.ski"), "one"), 0);
    EXPECT_EQ(Read("real.ski"), "one");
    ASSERT_EQ(FileReplace::Write(Path("link.ski"), "two"), 0);
    // The content goes to the link's target, while the link itself stays a link and no other file
    // appears beside it.
    EXPECT_EQ(Read("real.ski"), "two");
    EXPECT_TRUE(QFileInfo(Path("link.ski")).isSymLink());
    EXPECT_EQ(Entries(), (QStringList{"link.ski", "real.ski"}));
#endif
}

TEST_F(FileReplaceTest, NewFileGetsTheBitsTheUmaskLeaves)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the umask and mode bits are Linux's";
#else
    // With umask 027, a new file's 0666 becomes 0640.
    const mode_t old = ::umask(027);
    const int error = FileReplace::Write(Path("new.ski"), "x");
    ::umask(old);
    ASSERT_EQ(error, 0);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(Path("new.ski")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

TEST_F(FileReplaceTest, SaveErrorCarriesTheErrorNumber)
{
    TVarTab t;
    t.SetVar("A", "1");
    try {
        t.SaveToFile(Path("missing/a.ski"));
        FAIL() << "saved";
    } catch (const TStorageError& e) {
        // TVarTab::SaveToFile reports failure by throwing, and the error carries the errno of the
        // failing step as SystemError.
        EXPECT_EQ(e.Text(), "Cannot create file " + Path("missing/a.ski"));
        EXPECT_EQ(e.SystemError(), ENOENT);
    }
}

} // namespace
