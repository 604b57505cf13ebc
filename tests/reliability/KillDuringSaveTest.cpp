// A program killed while it saves: a child saves two contents in turn as fast as it can and is
// killed with SIGKILL at a random moment, again and again. The file is always one of the two
// contents, and the temporary files a killed save leaves are gone after the next save. On
// Windows the kill is TerminateProcess, and fewer of them: each start of the child under Wine
// takes a good part of a second.
#include "TestFiles.h"
#include "TestSketches.h"

#include "FileProc.h"
#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace {

using TestFiles::Read;

TEST(KillDuringSave, FileIsAlwaysOneOfTheTwoContents)
{
#ifdef Q_OS_WIN
    constexpr int Kills = 25;
#else
    constexpr int Kills = 1000;
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("skizze.ski"));
    const TestSketches::TVariables variables[2] = {
        TestSketches::Variables(TestSketches::TSize::Medium, 1),
        TestSketches::Variables(TestSketches::TSize::Medium, 2)};
    const QByteArray images[2] = {TestSketches::Image(variables[0]),
                                  TestSketches::Image(variables[1])};
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(images[0]), images[0].size());
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A save of this size takes a few milliseconds: the kill comes within the next few saves.
    std::uniform_int_distribution<int> delayUs(0, 10000);

    int lost = 0, midSave = 0, staleRemoved = 0;
    QStringList stale; // temporary files left by the last kill
    for (int kill = 0; kill < Kills && !HasFailure(); ++kill) {
        QProcess child;
        child.start(QStringLiteral(OVIX_SKETCH_SAVER),
                    {QStringLiteral("loop"), target, QStringLiteral("medium")});
        ASSERT_TRUE(child.waitForStarted());
        // The first save is complete: it has removed what the last kill left.
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().data();
        for (const QString& name : stale) {
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
            ++staleRemoved;
        }

        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
#ifdef Q_OS_WIN
        child.kill();
#else
        ::kill(pid_t(child.processId()), SIGKILL);
#endif
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        // The file loads, passes the integrity check and is one of the two contents.
        const QByteArray bytes = Read(target);
        TFileProcessor loaded;
        const bool intact =
            loaded.LoadFromFile(target) && (bytes == images[0] || bytes == images[1]);
        EXPECT_TRUE(intact) << "after kill " << kill;
        lost += intact ? 0 : 1;

        // Nothing else in the folder but temporary files of our naming.
        stale.clear();
        for (const QString& name : QDir(dir.path())
                                       .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                  QDir::NoDotAndDotDot)) {
            if (name == QLatin1String("skizze.ski"))
                continue;
            EXPECT_TRUE(FileReplace::IsTemporaryFor(QFile::encodeName(name), "skizze.ski"))
                << name.toStdString();
            stale.append(name);
        }
        EXPECT_LE(stale.size(), 1) << "temporary files of earlier kills were not removed";
        midSave += stale.isEmpty() ? 0 : 1;
    }
    std::cout << Kills << " kills, " << lost << " lost; " << midSave
              << " kills left a temporary file (killed while writing it), " << staleRemoved
              << " of them removed by the next save" << std::endl;
    EXPECT_EQ(lost, 0);
    // The kills hit saves part-way, not only the moments between them (a thousand of them do).
    if (Kills >= 1000) {
        EXPECT_GT(midSave, 0);
    }
}

} // namespace
