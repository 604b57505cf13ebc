// ovix-ski as its users run it: commands, output, exit codes, and files left behind.
#include "FileProc.h"
#include "Tavrik32.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SkiRun
{
    int exitCode = -1;
    QByteArray out, err;
};

SkiRun Ski(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(QStringLiteral(OVIX_SKI), args);
    EXPECT_TRUE(p.waitForStarted());
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

class Cli : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name)
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

const QByteArray SampleJson = R"({
  "FormularTyp": "Skizze",
  "VersionNr": "1.0",
  "Z_0100": "Müller & Söhne GmbH",
  "Z_0900": "Zeile 1\r\nZeile 2 mit \"Anführung\" und \\ Strich",
  "Z_0864": "60000.",
  "Z_Leer": "",
  "BarCode": "ENTWURF_",
  "Z_Preis": "5 € – günstig"
}
)";

TEST_F(Cli, ImportThenExportGivesTheSameObject)
{
    Write("in.json", SampleJson);
    const SkiRun imp = Ski({"import", Path("in.json"), Path("out.ski")});
    ASSERT_EQ(imp.exitCode, 0) << imp.err.constData();
    EXPECT_TRUE(imp.out.isEmpty());
    const SkiRun exp = Ski({"export", Path("out.ski")});
    ASSERT_EQ(exp.exitCode, 0) << exp.err.constData();
    EXPECT_EQ(exp.out, SampleJson);

    // The stored texts are Windows-1252.
    TFileProcessor f;
    ASSERT_TRUE(f.LoadFromFile(Path("out.ski")));
    QByteArray text;
    f.GetValue("Z_0100", &text);
    EXPECT_EQ(text, "M\xfcller & S\xf6hne GmbH");
    f.GetValue("Z_Preis", &text);
    EXPECT_EQ(text, "5 \x80 \x96 g\xfcnstig");
}

TEST_F(Cli, ImportKeepsTheObjectOrderAndReadsStandardInput)
{
    const SkiRun imp = Ski({"import", "-", Path("o.ski")}, R"({"b":"2","a":"1","b":"3"})");
    ASSERT_EQ(imp.exitCode, 0) << imp.err.constData();
    EXPECT_EQ(Ski({"export", Path("o.ski")}).out, "{\n  \"b\": \"3\",\n  \"a\": \"1\"\n}\n");
}

TEST_F(Cli, VerifyCountsTheVariables)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("v.ski")}).exitCode, 0);
    const SkiRun r = Ski({"verify", Path("v.ski")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "8\n");
}

TEST_F(Cli, DamagedFileIsRefusedWithTheIntegrityMessage)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("d.ski")}).exitCode, 0);
    QByteArray image = Read("d.ski");
    image[40] = static_cast<char>(image[40] ^ 0x10);
    Write("d.ski", image);
    for (const char* command : {"verify", "export", "info"}) {
        const SkiRun r = Ski({command, Path("d.ski")});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.out.isEmpty()) << command;
        EXPECT_EQ(r.err, "ovix-ski: In der Datei ist eine unautorisierte Änderung festgestellt "
                         "worden!\n")
            << command;
    }
}

struct InfoCase
{
    const char* json;
    const char* output;
    friend void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.output; }
};

class Info : public Cli, public testing::WithParamInterface<InfoCase>
{
};

TEST_P(Info, TellsWhatTheFileIs)
{
    Write("in.json", GetParam().json);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("i.ski")}).exitCode, 0);
    const SkiRun r = Ski({"info", Path("i.ski")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Info,
    testing::Values(
        InfoCase{R"({"FormularTyp":"Skizze","VersionNr":"1.0","BarCode":"ENTWURF_"})", "draft\n"},
        InfoCase{R"({"FormularTyp":"Skizze","VersionNr":"1.0","Versand":"733289.",
                    "BarCode":"17SWngk7"})",
                 "final version 17SWngk7, dispatched 04.09.2008\n"},
        InfoCase{R"({"FormularTyp":"Skizze","VersionNr":"1.0","Versand":"733289."})",
                 "draft, dispatched 04.09.2008 without identifier (opens read-only)\n"},
        InfoCase{R"({"FormularTyp":"skizze","VersionNr":"1.0"})", "not a sketch\n"},
        InfoCase{R"({})", "not a sketch\n"},
        InfoCase{R"({"FormularTyp":"Skizze","VersionNr":"1.1"})",
                 "sketch of another version: VersionNr \"1.1\"\n"},
        InfoCase{R"({"FormularTyp":"Skizze"})", "sketch of another version: no VersionNr\n"}));

struct RefusedCase
{
    const char* json;
    const char* message;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.message; }
};

class RefusedImport : public Cli, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedImport, LeavesTheOutputAsItWas)
{
    Write("old.ski", "previous bytes");
    Write("in.json", GetParam().json);
    const SkiRun r = Ski({"import", Path("in.json"), Path("old.ski")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("ovix-ski: ")) << r.err.constData();
    EXPECT_TRUE(r.err.contains(GetParam().message)) << r.err.constData();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
    EXPECT_EQ(Read("old.ski"), "previous bytes");
    EXPECT_EQ(Entries(), (QStringList{"in.json", "old.ski"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImport,
    testing::Values(
        RefusedCase{R"({"Z_0100":"Ok","Z_0200":"Rubel ₽"})",
                    "variable \"Z_0200\": the character '₽' at position 7 cannot be stored"},
        RefusedCase{R"({"Z_0200":"smile 😀"})", "variable \"Z_0200\": the character '😀'"},
        RefusedCase{R"({"Name₽":"x"})", "variable name \"Name₽\""},
        RefusedCase{R"({"A":"\u0002"})", "enthält ein unzulässiges Steuerzeichen"},
        RefusedCase{R"({"A":"a\u0000b"})", "zero character"},
        RefusedCase{R"({"":"x"})", "without name"},
        RefusedCase{R"({"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456":"x"})", "longer than 32 characters"},
        RefusedCase{R"({"A": 5})", "the value of \"A\" is not a text"},
        RefusedCase{R"(["A"])", "line 1, column 1: expected '{'"},
        RefusedCase{"{\"A\":\"x\"\n,}", "line 2, column 2: expected a text"},
        RefusedCase{"{\"A\":\"\xff\"}", "not valid UTF-8"}));

TEST_F(Cli, ImportRefusesATextTooLongToBeFoundAgain)
{
    Write("in.json", "{\"Z_0900\":\"" + QByteArray(4095, 'x') + "\"}");
    const SkiRun r = Ski({"import", Path("in.json"), Path("x.ski")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Z_0900")) << r.err.constData();
    EXPECT_FALSE(QFile::exists(Path("x.ski")));
}

TEST_F(Cli, FilesThatCannotBeReadOrWritten)
{
    Write("in.json", R"({"A":"1"})");
    struct
    {
        QStringList args;
        QByteArray message;
    } cases[] = {
        {{"export", Path("missing.ski")},
         "ovix-ski: Cannot open file " + Path("missing.ski").toUtf8()},
        {{"verify", dir.path()}, "ovix-ski: Cannot open file " + dir.path().toUtf8()},
        {{"import", Path("missing.json"), Path("o.ski")},
         "ovix-ski: Cannot open file " + Path("missing.json").toUtf8()},
        {{"import", Path("in.json"), Path("no/such/dir/o.ski")},
         "ovix-ski: Cannot create file " + Path("no/such/dir/o.ski").toUtf8()},
    };
    for (const auto& c : cases) {
        const SkiRun r = Ski(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.message + '\n');
    }
    EXPECT_EQ(Entries(), QStringList{"in.json"});
}

TEST(CliUsage, WrongUsageIsOneLineAndExitCode2)
{
    const QList<QStringList> cases = {
        {}, {"frobnicate"}, {"export"}, {"export", "a", "b"}, {"import", "a"}, {"info"}};
    for (const QStringList& args : cases) {
        const SkiRun r = Ski(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
        EXPECT_TRUE(r.err.contains("--help")) << r.err.constData();
    }
}

TEST(CliUsage, HelpForTheToolAndEachCommand)
{
    const SkiRun tool = Ski({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char* command : {"export", "import", "verify", "info"}) {
        EXPECT_TRUE(tool.out.contains(QByteArray("  ") + command)) << command;
        const SkiRun r = Ski({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: ovix-ski ") + command)) << command;
    }
}

} // namespace
