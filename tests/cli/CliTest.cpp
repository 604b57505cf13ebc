// ovix-ski as its users run it: commands, output, exit codes, and files left behind.
#include "FileProc.h"
#include "Tavrik32.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The outcome of one run of the tool.
struct SkiRun
{
    // Stays -1 when the process did not end normally, so it never equals the codes 0, 1 or 2 the
    // tests expect.
    int exitCode = -1;
    QByteArray out, err;
};

// Taken at start: under Wine a path from the build has no drive letter and is resolved on the
// current folder's drive, which a test may change.
const QString SkiProgram = QFileInfo(QStringLiteral(OVIX_SKI)).absoluteFilePath();

// Starts the tool, writes input to its standard input, waits up to 30 seconds and collects both
// outputs. With outputFile set, standard output goes to that file, so out stays empty.
SkiRun Ski(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {})
{
    QProcess p;
    // The redirection has to be set before start to take effect.
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile);
    p.start(SkiProgram, args);
    EXPECT_TRUE(p.waitForStarted());
    if (!input.isEmpty())
        p.write(input);
    // Closing the channel gives end of input even when nothing was written, so a command reading
    // "-" finishes instead of waiting.
    p.closeWriteChannel();
    // EXPECT rather than ASSERT, because this helper returns a value. A timeout is recorded and
    // the outputs are still read.
    EXPECT_TRUE(p.waitForFinished(30000));
    // A crash or kill gives -1 instead of the exit code QProcess reports for it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Whether the bytes hold a control character that a terminal could act on (the line end of a
// message aside).
bool HasControl(const QByteArray& bytes)
{
    // Only one final line end is dropped: for "x\n" nothing is left to find, while "x\n\n" keeps a
    // line end, which counts.
    const QString text = QString::fromUtf8(bytes.endsWith('\n') ? bytes.chopped(1) : bytes);
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        // Counts the C0 codes below 0x20 (tab, CR and LF among them), DEL and the C1 range 0x80 to
        // 0x9F.
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
    });
}

// Each test gets a fresh temporary folder and names its files relative to it.
class Cli : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        // An ASSERT in a void helper returns from the helper only, and the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name)
    {
        QFile f(Path(name));
        // A missing file reads as empty bytes, so comparisons fail instead of the test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Entries() const
    {
        // Sorted by name and hidden files included, so any file a command left behind, such as a
        // temporary one, makes the list differ.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Eight variables, which is the count verify prints for it. They hold a CR LF, a quote, a
// backslash, an empty text, an amount with a trailing dot and signs outside Latin-1. Export has to
// reproduce this text byte for byte, with its two-space indentation and final newline.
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
    // A successful import prints nothing on standard output.
    const SkiRun imp = Ski({"import", Path("in.json"), Path("out.ski")});
    ASSERT_EQ(imp.exitCode, 0) << imp.err.constData();
    EXPECT_TRUE(imp.out.isEmpty());
    const SkiRun exp = Ski({"export", Path("out.ski")});
    ASSERT_EQ(exp.exitCode, 0) << exp.err.constData();
    // A byte comparison, so order, escapes, indentation and the final newline all have to match.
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
    // "-" reads the object from standard input. The key "b" appears twice.
    const SkiRun imp = Ski({"import", "-", Path("o.ski")}, R"({"b":"2","a":"1","b":"3"})");
    ASSERT_EQ(imp.exitCode, 0) << imp.err.constData();
    // The duplicate "b" keeps the place of its first appearance and the value of its last, "3", so
    // the export has two variables.
    EXPECT_EQ(Ski({"export", Path("o.ski")}).out, "{\n  \"b\": \"3\",\n  \"a\": \"1\"\n}\n");
}

TEST_F(Cli, VerifyCountsTheVariables)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("v.ski")}).exitCode, 0);
    const SkiRun r = Ski({"verify", Path("v.ski")});
    EXPECT_EQ(r.exitCode, 0);
    // With one file, verify prints only the count and a line end.
    EXPECT_EQ(r.out, "8\n");
}

TEST_F(Cli, DamagedFileIsRefusedWithTheIntegrityMessage)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("d.ski")}).exitCode, 0);
    QByteArray image = Read("d.ski");
    // XOR with 0x10 flips one bit of the byte at offset 40. This changes the content but not the
    // size of the file.
    image[40] = static_cast<char>(image[40] ^ 0x10);
    Write("d.ski", image);
    // Each reading command refuses with exit code 1, nothing on standard output and the same
    // one-line message.
    for (const char* command : {"verify", "export", "info"}) {
        const SkiRun r = Ski({command, Path("d.ski")});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.out.isEmpty()) << command;
        EXPECT_EQ(r.err, "ovix-ski: In der Datei ist eine unautorisierte Änderung festgestellt "
                         "worden!\n")
            << command;
    }
}

// The agency's view of many files: every file is checked and gets its line; the worst
// outcome decides the exit code.
TEST_F(Cli, VerifyChecksEveryFile)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("a.ski")}).exitCode, 0);
    QByteArray image = Read("a.ski");
    image[40] = static_cast<char>(image[40] ^ 0x10);
    Write("damaged.ski", image);
#ifndef Q_OS_WIN // Windows file names hold no control characters.
    Write("b\x1b[2J.ski", Read("a.ski"));

    const SkiRun good = Ski({"verify", Path("a.ski"), Path("b\x1b[2J.ski")});
    EXPECT_EQ(good.exitCode, 0);
    // With several files, each file gets a line "path: OK, N variables" instead of the bare count.
    EXPECT_EQ(good.out, Path("a.ski").toUtf8() + ": OK, 8 variables\n" +
                            Path("b\\u001b[2J.ski").toUtf8() + ": OK, 8 variables\n");
    EXPECT_TRUE(good.err.isEmpty()) << good.err.constData();
#endif

    // The damaged file comes first, so the output shows that checking goes on to a.ski after a
    // failure.
    const SkiRun damaged = Ski({"verify", Path("damaged.ski"), Path("a.ski")});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.out, Path("damaged.ski").toUtf8() +
                               ": In der Datei ist eine unautorisierte Änderung festgestellt "
                               "worden!\n" +
                               Path("a.ski").toUtf8() + ": OK, 8 variables\n");
    // The summary on standard error counts the failed files among all files given.
    EXPECT_EQ(damaged.err, "ovix-ski: 1 of 2 files failed the check\n");

    const SkiRun unreadable =
        Ski({"verify", Path("a.ski"), Path("missing.ski"), Path("damaged.ski"), dir.path()});
    EXPECT_EQ(unreadable.exitCode, 2);
    const QList<QByteArray> lines = unreadable.out.split('\n');
    // Four file lines and the empty piece after the final line end make five.
    ASSERT_EQ(lines.size(), 5) << unreadable.out.constData();
    EXPECT_EQ(lines[1],
              Path("missing.ski").toUtf8() + ": Cannot open file " + Path("missing.ski").toUtf8());
    EXPECT_TRUE(lines[2].endsWith("festgestellt worden!"));
    EXPECT_EQ(lines[3], dir.path().toUtf8() + ": Cannot open file " + dir.path().toUtf8());
    EXPECT_EQ(unreadable.err, "ovix-ski: 3 of 4 files failed the check\n");
}

// Builds, for each test, a draft, a final version, a sketch of another version, a file without a
// form type and a damaged copy of the draft, all from JSON through the tool.
class Table : public Cli
{
protected:
    void SetUp() override
    {
        // Amounts in the terminal follow the locale; without one they are German.
        qputenv("LC_ALL", "C.UTF-8");
        // A draft with the agency written in other case (the window finds it in its list),
        // commas and quotes in texts and control characters in the town.
        Write("draft.json", R"({"FormularTyp":"Skizze","VersionNr":"1.0","BarCode":"ENTWURF_",
            "Z_0001":"projektträger musterland (ptm), energie und umwelt",
            "Z_0100":"Wärme, \"kalt\"","Z_0110":"Institut","Z_0160a":"Ulm\u001b[2J\r\n",
            "Z_0801":"739707.","Z_0802":"740620.",
            "Z_0861":"240000.","Z_0864":"120000.","Z_Fquote":"50."})");
        // A final version stored in DM: amounts in EUR, as the window shows them; an agency
        // that is not in the list is no choice.
        Write("final.json", R"({"FormularTyp":"Skizze","VersionNr":"1.0","BarCode":"17SWngk7",
            "Versand":"733289.","Z_Currency":"DM","Z_0001":"Unbekannter Träger",
            "Z_0100":"Eine sehr lange Themenbezeichnung, die über jede Spalte hinausgeht",
            "Z_0824":"100000.","Z_0847":"0.","Z_0861":"100000.","Z_0864":"50000.",
            "Z_Fquote":"50.","Z_Check":"3.","Z_0801":"733289."})");
        // other.json carries another VersionNr, and none.json has no form type at all.
        Write("other.json", R"({"FormularTyp":"Skizze","VersionNr":"2.0"})");
        Write("none.json", R"({"A":"1"})");
        for (const char* name : {"draft", "final", "other", "none"}) {
            const SkiRun r =
                Ski({"import", Path(QString::fromLatin1(name) + ".json"), Path(name) + ".ski"});
            // An ASSERT in SetUp stops the test before its body runs.
            ASSERT_EQ(r.exitCode, 0) << name << r.err.constData();
        }
        QByteArray image = Read("draft.ski");
        image[40] = static_cast<char>(image[40] ^ 0x10);
        Write("damaged.ski", image);
    }
    // Unset again so the variable does not reach later tests.
    void TearDown() override { qunsetenv("LC_ALL"); }
};

// One row per file in the order given. A file that fails gets empty fields and its message in the
// Problem column.
TEST_F(Table, CsvFollowsRfc4180AndListsEveryFile)
{
    const SkiRun r =
        Ski({"table", "--csv", Path("draft.ski"), Path("damaged.ski"), Path("final.ski"),
             Path("missing.ski"), Path("other.ski"), Path("none.ski")});
    // Exit code 2 because a missing file is among them. The four failures are damaged, missing,
    // other and none.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "ovix-ski: 4 of 6 files could not be listed\n");
    // The paths were given absolute, so the File column shows them in full.
    const QByteArray d = dir.path().toUtf8() + '/';
    // Lines end in CR LF. A field with a comma or a quote is quoted, with inner quotes doubled.
    // The agency takes the spelling of the window's list, and an agency not in the list stays
    // empty. Control characters are escaped. Amounts have a dot and two decimals. The final
    // version has a start but no end in its period.
    EXPECT_EQ(
        r.out,
        "File,Identifier,Dispatched,Agency,Topic,Institution,Town,Period,Total,Funding,Quota,"
        "Problem\r\n" +
            d +
            "draft.ski,ENTWURF_,,\"Projektträger Musterland (PTM), Energie und Umwelt\","
            "\"Wärme, \"\"kalt\"\"\",Institut,Ulm\\u001b[2J\\r\\n,01.04.2026–30.09.2028,"
            "240000.00,120000.00,50.00,\r\n" +
            d +
            "damaged.ski,,,,,,,,,,,In der Datei ist eine unautorisierte Änderung festgestellt "
            "worden!\r\n" +
            d +
            "final.ski,17SWngk7,04.09.2008,,\"Eine sehr lange Themenbezeichnung, die über jede "
            "Spalte hinausgeht\",,,04.09.2008–,51129.19,25565.00,50.00,\r\n" +
            d + "missing.ski,,,,,,,,,,,Cannot open file " + d + "missing.ski\r\n" + d +
            "other.ski,,,,,,,,,,,Dies ist keine gültige ovix-Skizze Datei !\r\n" + d +
            "none.ski,,,,,,,,,,,Die ausgewählte Datei ist kein Skizze-Datenbestand !\r\n");
}

TEST_F(Table, CsvCellsAreNoFormulas)
{
    // The json delimiter is needed because the text holds )" itself.
    Write("formula.json", R"json({"FormularTyp":"Skizze","VersionNr":"1.0","BarCode":"ENTWURF_",
        "Z_0100":"=HYPERLINK(\"http://x.example\")","Z_0110":"+49 Institut","Z_0160a":"@Ort"})json");
    ASSERT_EQ(Ski({"import", Path("formula.json"), Path("formula.ski")}).exitCode, 0);
    const SkiRun r = Ski({"table", "--csv", Path("formula.ski")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // A cell that starts with =, + or @ gets a leading apostrophe, so a spreadsheet shows it as
    // text. Quoting is applied after that, as for the HYPERLINK cell.
    EXPECT_TRUE(r.out.contains(",\"'=HYPERLINK(\"\"http://x.example\"\")\",'+49 Institut,'@Ort,"))
        << r.out.constData();
}

TEST_F(Table, TerminalTableAlignsItsColumns)
{
    const QString before = QDir::currentPath();
    // Relative names run from inside the folder make the File column show short names.
    QDir::setCurrent(dir.path());
    const SkiRun r = Ski({"table", "draft.ski", "final.ski", "damaged.ski"});
    QDir::setCurrent(before);
    // Exit code 1: one file is damaged and none is unreadable.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "ovix-ski: 1 of 3 files could not be listed\n");
    // Columns are separated by two spaces and cut with "…" when too long. Amounts are
    // right-aligned in the German form. The damaged file's row holds only its name and message.
    EXPECT_EQ(
        r.out.toStdString(),
        std::string("File         Identifier  Dispatched  Agency                    Topic         "
                    "                    Institution  Town              Period                   "
                    "   Total     Funding  Quota\n"
                    "draft.ski    ENTWURF_                Projektträger Musterlan…  Wärme, "
                    "\"kalt\"                     Institut     Ulm\\u001b[2J\\r\\n  "
                    "01.04.2026–30.09.2028  240.000,00  120.000,00  50,00\n"
                    "final.ski    17SWngk7    04.09.2008                            Eine sehr "
                    "lange Themenbezeichnu…                                 04.09.2008–          "
                    "   51.129,19   25.565,00  50,00\n"
                    "damaged.ski  In der Datei ist eine unautorisierte Änderung festgestellt "
                    "worden!\n"));
}

TEST_F(Table, LongFileNamesKeepTheirEnd)
{
    // The folder name alone is longer than the File column, so the path has to be shortened.
    const QString folder = QStringLiteral("a-folder-with-a-name-far-too-long-for-the-column");
    ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    ASSERT_TRUE(QFile::copy(Path("draft.ski"), Path(folder + "/draft.ski")));
    const SkiRun r = Ski({"table", Path(folder + "/draft.ski")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    // Header, one row and the empty piece after the final line end.
    ASSERT_EQ(lines.size(), 3) << r.out.constData();
    // 40 characters: "…" and the end of the path.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("…e-far-too-long-for-the-column/draft.ski  "
                                                   "ENTWURF_")))
        << lines[1].toStdString();
}

// One info case: the JSON to import and the exact line info has to print for it.
struct InfoCase
{
    const char* json;
    const char* output;
    // gtest names a failing case by its expected output instead of by raw bytes.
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
    // Info succeeds even for a file that is not a sketch. Only its text tells the kinds apart.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, GetParam().output);
}

// "skizze" in lower case is not a sketch, so the form type is compared with its case. A dispatched
// draft without an identifier is said to open read-only.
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

// One import to refuse: the JSON and a part of the message expected on standard error.
struct RefusedCase
{
    const char* json;
    const char* message;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.message; }
};

class RefusedImport : public Cli, public testing::WithParamInterface<RefusedCase>
{
};

// A refused import has to leave an existing output file as it was and add no file to the folder.
TEST_P(RefusedImport, LeavesTheOutputAsItWas)
{
    Write("old.ski", "previous bytes");
    Write("in.json", GetParam().json);
    const SkiRun r = Ski({"import", Path("in.json"), Path("old.ski")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("ovix-ski: ")) << r.err.constData();
    EXPECT_TRUE(r.err.contains(GetParam().message)) << r.err.constData();
    // The whole error is one line.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
    // No byte of the message can act on a terminal, even when the input held such characters.
    EXPECT_FALSE(HasControl(r.err)) << r.err.toHex().constData();
    EXPECT_EQ(Read("old.ski"), "previous bytes");
    EXPECT_EQ(Entries(), (QStringList{"in.json", "old.ski"}));
}

// Positions and columns count characters from 1. In "Rubel ₽", ₽ is the 7th character, and in
// {"A": 5} the 5 is in column 7. The 33-character name is one over the limit of 32. A byte order
// mark before the object is skipped, and one inside a name or text is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImport,
    testing::Values(
        RefusedCase{R"({"Z_0100":"Ok","Z_0200":"Rubel ₽"})",
                    "variable \"Z_0200\": the character '₽' at position 7 cannot be stored"},
        RefusedCase{R"({"Z_0200":"smile 😀"})", "variable \"Z_0200\": the character '😀'"},
        RefusedCase{R"({"Name₽":"x"})", "variable name \"Name₽\""},
        RefusedCase{R"({"A":"\u0002"})", "enthält ein unzulässiges Steuerzeichen"},
        RefusedCase{R"({"A":"a\u0000b"})", "zero character"},
        // Cut at the zero, the name would store its text under Z_0100.
        RefusedCase{R"({"Z_0100\u0000x":"one","Z_0100":"two"})",
                    R"(variable name "Z_0100\u0000x": a name cannot hold a zero character)"},
        // Names quoted in messages are shown with their control characters escaped.
        RefusedCase{R"({"A\u001b[2J\u009d":"₽"})",
                    R"(variable "A\u001b[2J\u009d": the character)"},
        RefusedCase{R"({"B\u001b]0;T\u0007":5})", R"(the value of "B\u001b]0;T\u0007" is not)"},
        // A byte order mark inside a text is a character like any other: it would otherwise
        // vanish, and "\uFEFFZ_0900" would overwrite Z_0900.
        RefusedCase{"{\"Z_0900\":\"a\",\"\xEF\xBB\xBFZ_0900\":\"b\"}",
                    "variable name \"\xEF\xBB\xBFZ_0900\": the character U+FEFF cannot"},
        RefusedCase{"{\"Z_0900\":\"\xEF\xBB\xBFx\"}",
                    "variable \"Z_0900\": the character U+FEFF at position 1"},
        RefusedCase{R"({"":"x"})", "without name"},
        RefusedCase{R"({"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456":"x"})", "longer than 32 characters"},
        RefusedCase{R"({"A": 5})", "the value of \"A\" is not a text"},
        RefusedCase{R"(["A"])", "line 1, column 1: expected '{'"},
        RefusedCase{"{\"A\":\"x\"\n,}", "line 2, column 2: syntax error while parsing object key"},
        RefusedCase{"{\"A\":\"\xff\"}", "line 1, column 7: the file is not valid UTF-8"},
        // Where the JSON is wrong: line and column in characters, after a byte order mark.
        RefusedCase{"\xEF\xBB\xBF{\n \"\xC3\x84\": \"\xC3\xB6\",\n \"B\": [1]}",
                    "in.json: line 3, column 7: the value of \"B\" is not a text"},
        RefusedCase{R"({"A": 5})", "line 1, column 7: the value of \"A\" is not a text"},
        RefusedCase{R"({"A":{"B":"x"}})", "line 1, column 6: the value of \"A\" is not a text"},
        // A number beyond a double is refused as well, not an exception that ends the tool.
        RefusedCase{R"({"A":"x", "B": 1e999})", "line 1, column 16: the value of \"B\" is not"},
        RefusedCase{"-1e99999", "line 1, column 1: expected '{'"},
        RefusedCase{"{\"A\":\"x\"} x", "line 1, column 11: syntax error"},
        // A syntax error names the last character read: the end of the unexpected text.
        RefusedCase{"{\"\xC3\xA4\xC3\xA4\":\"x\" \"B\"}", "line 1, column 13: syntax error"},
        RefusedCase{"{\"A\":\"x", "line 1, column 8: syntax error"},
        RefusedCase{"", "line 1, column 1: syntax error"}));

// Every control character leaves export as an escape, also those a terminal acts on beyond
// U+007F; and what export writes, import reads back to the same bytes.
TEST_F(Cli, ExportEscapesControlCharactersAndReadsBackTheSame)
{
    QByteArray json = R"({"Z_0100":")";
    for (int c = 4; c < 0x20; ++c)
        json += QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0');
    json += R"(\u007f\u0081\u008d\u008f\u0090\u009d","A\u009dB":"\"\\/"})";
    Write("in.json", json);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("c.ski")}).exitCode, 0);
    const SkiRun first = Ski({"export", Path("c.ski")});
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    // Line ends are turned into spaces first, so only the layout's own line ends are allowed and
    // every control character in a value has to be escaped.
    EXPECT_FALSE(HasControl(QByteArray(first.out).replace('\n', ' ')))
        << first.out.toHex().constData();
    EXPECT_TRUE(first.out.contains(R"(\u001b)")) << first.out.constData();
    EXPECT_TRUE(first.out.contains(R"(\u009d)")) << first.out.constData();
    // Quote and backslash are escaped in export, while the slash read as \/ comes out plain.
    EXPECT_TRUE(first.out.contains(R"("A\u009dB": "\"\\/")")) << first.out.constData();

    // The exported text imported again gives the same file bytes and the same export.
    Write("again.json", Ski({"export", Path("c.ski")}).out);
    ASSERT_EQ(Ski({"import", Path("again.json"), Path("d.ski")}).exitCode, 0);
    EXPECT_EQ(Read("d.ski"), Read("c.ski"));
    EXPECT_EQ(Ski({"export", Path("d.ski")}).out, Ski({"export", Path("c.ski")}).out);
}

TEST_F(Cli, ImportRefusesATextTooLongToBeFoundAgain)
{
    // A text of 4095 characters is refused, and no output file is created.
    Write("in.json", "{\"Z_0900\":\"" + QByteArray(4095, 'x') + "\"}");
    const SkiRun r = Ski({"import", Path("in.json"), Path("x.ski")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Z_0900")) << r.err.constData();
    EXPECT_FALSE(QFile::exists(Path("x.ski")));
}

TEST_F(Cli, FilesThatCannotBeReadOrWritten)
{
    Write("in.json", R"({"A":"1"})");
    // Each case fails to open its input or create its output. That is exit code 2, apart from the
    // 1 for a refused content.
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
    // None of the failing commands left a file behind.
    EXPECT_EQ(Entries(), QStringList{"in.json"});
}

TEST_F(Cli, InfoEscapesControlCharactersFromTheFile)
{
    Write("final.json", R"({"FormularTyp":"Skizze","VersionNr":"1.0","Versand":"733289.",
                            "BarCode":"\u001b[2J\u009d\u007f"})");
    ASSERT_EQ(Ski({"import", Path("final.json"), Path("final.ski")}).exitCode, 0);
    const SkiRun final = Ski({"info", Path("final.ski")});
    EXPECT_EQ(final.exitCode, 0);
    // The identifier is printed with its control characters as escapes.
    EXPECT_EQ(final.out, "final version \\u001b[2J\\u009d\\u007f, dispatched 04.09.2008\n");

    Write("other.json", R"({"FormularTyp":"Skizze","VersionNr":"1\r\n\u001b]0;T\u0007\"\\"})");
    ASSERT_EQ(Ski({"import", Path("other.json"), Path("other.ski")}).exitCode, 0);
    const SkiRun other = Ski({"info", Path("other.ski")});
    EXPECT_EQ(other.exitCode, 0);
    // The quoted version number also escapes CR, LF, the quote and the backslash.
    EXPECT_EQ(other.out, R"(sketch of another version: VersionNr "1\r\n\u001b]0;T\u0007\"\\")"
                         "\n");
}

// Output that cannot be written is a failure of every command, not a success.
TEST_F(Cli, OutputThatCannotBeWrittenFailsEveryCommand)
{
#ifdef Q_OS_WIN
    // GTEST_SKIP returns from the test, so nothing after it runs on Windows.
    GTEST_SKIP() << "needs /dev/full, a device that only Linux has";
#endif
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("s.ski")}).exitCode, 0);
    const QList<QStringList> cases = {{"info", Path("s.ski")},
                                      {"verify", Path("s.ski")},
                                      {"export", Path("s.ski")},
                                      {"--help"},
                                      {"info", "--help"}};
    for (const QStringList& args : cases) {
        // Every write to /dev/full fails, so each command, help included, has to notice the failed
        // output and exit with 2.
        const SkiRun r = Ski(args, {}, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err, "ovix-ski: cannot write the output\n") << args.join(' ').toStdString();
    }
}

// Only regular files are opened: a pipe or a device gets the "cannot open" error at once.
TEST_F(Cli, SomethingThatIsNoRegularFileCannotBeOpened)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "FIFOs and /dev/null are Linux's";
#else
    const QString pipe = Path("pipe.ski");
    // 0600 lets only the owner read and write the pipe.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Held open for writing, so that even a tool that opened the pipe could not wait on it.
    const int writer = open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    for (const char* command : {"verify", "info", "export"}) {
        for (const QString& path : {pipe, QStringLiteral("/dev/null")}) {
            // A pipe and a device both get exit code 2 and the open error, with nothing on
            // standard output.
            const SkiRun r = Ski({command, path});
            EXPECT_EQ(r.exitCode, 2) << command << " " << path.toStdString();
            EXPECT_EQ(r.err, "ovix-ski: Cannot open file " + path.toUtf8() + '\n');
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
    // The writer end stays open until every command has run.
    close(writer);
#endif
}

// Write protection is the permission bits, for every user (also root, who runs these tests).
// File names with umlauts pass from the command line to the files and back into the output
// unchanged, in UTF-8 (on Windows the tool takes them from its wide command line).
TEST_F(Cli, FileNamesWithUmlauts)
{
    Write(QStringLiteral("Grüße.json"), SampleJson);
    const QString sketch = Path(QStringLiteral("Skizze für Müßig.ski"));
    ASSERT_EQ(Ski({"import", Path(QStringLiteral("Grüße.json")), sketch}).exitCode, 0);
    // With one file, verify prints only the count.
    EXPECT_EQ(Ski({"verify", sketch}).out, "8\n");
    const QString missing = Path(QStringLiteral("Übersicht.ski"));
    const SkiRun r = Ski({"verify", sketch, missing});
    // The missing file makes the run exit with 2, while the good file still gets its line.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, sketch.toUtf8() + ": OK, 8 variables\n" + missing.toUtf8() +
                         ": Cannot open file " + missing.toUtf8() + "\n");
    EXPECT_EQ(Entries(),
              (QStringList{QStringLiteral("Grüße.json"), QStringLiteral("Skizze für Müßig.ski")}));
}

TEST_F(Cli, ImportDoesNotReplaceAWriteProtectedFile)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("final.ski")}).exitCode, 0);
    const QByteArray before = Read("final.ski");
    // Only read bits for owner and group are left, and no write bit.
    ASSERT_TRUE(QFile::setPermissions(Path("final.ski"), QFile::ReadOwner | QFile::ReadGroup));
    Write("new.json", R"({"A":"1"})");
    const SkiRun r = Ski({"import", Path("new.json"), Path("final.ski")});
    EXPECT_EQ(r.exitCode, 2);
    // The write-protected file is not replaced: exit code 2, the same bytes and no extra file.
    EXPECT_EQ(r.err, "ovix-ski: Cannot create file " + Path("final.ski").toUtf8() + '\n');
    EXPECT_EQ(Read("final.ski"), before);
    EXPECT_EQ(Entries(), (QStringList{"final.ski", "in.json", "new.json"}));
}

#ifdef OVIX_PRINT_COMMANDS
// A PDF never replaces a sketch: neither the input itself (under any of its names) nor another
// sketch file.
TEST_F(Cli, PrintRefusesToWriteOverASketch)
{
    Write("in.json", SampleJson);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("s.ski")}).exitCode, 0);
    ASSERT_EQ(Ski({"import", Path("in.json"), Path("other.ski")}).exitCode, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // The same sketch named directly and through "sub/..", and a second sketch. Each has to be
    // refused as output.
    QStringList outs = {Path("s.ski"), Path("sub/../s.ski"), Path("other.ski")};
    QStringList entries = {"in.json", "other.ski", "s.ski"};
#ifndef Q_OS_WIN
    // (On Windows QFile::link makes a shortcut, a file of its own that leads nowhere here.)
    ASSERT_TRUE(QFile::link(Path("s.ski"), Path("link.ski")));
    outs.append(Path("link.ski"));
    // Index 1 keeps the sorted order: in.json, link.ski, other.ski, s.ski.
    entries.insert(1, "link.ski");
#endif
    const QByteArray sketch = Read("s.ski");
    for (const QString& out : outs) {
        const SkiRun r = Ski({"print", Path("s.ski"), "-o", out});
        EXPECT_EQ(r.exitCode, 2) << out.toStdString();
        EXPECT_EQ(r.err, "ovix-ski: " + out.toUtf8() +
                             " is a sketch file and is not replaced by the PDF; choose another "
                             "output file\n");
        EXPECT_EQ(Read("s.ski"), sketch);
        // Both sketches are checked after each try, because either one could be the file written
        // over.
        EXPECT_EQ(Read("other.ski"), sketch);
    }
    EXPECT_EQ(Entries(), entries);

    // Any other existing file is replaced as before.
    Write("old.pdf", "previous bytes");
    const SkiRun r = Ski({"print", Path("s.ski"), "-o", Path("old.pdf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // A PDF file begins with the bytes "%PDF".
    EXPECT_TRUE(Read("old.pdf").startsWith("%PDF")) << Read("old.pdf").left(20).constData();
}

// Options take negative numbers and the "--name=value" form; help works for the print commands
// as for the others.
TEST_F(Cli, TestPageOptionsAndPrintHelp)
{
    // "-5" and "-99" follow their options as values, not as options, and "--y=3" joins name and
    // value.
    const SkiRun r = Ski({"testpage", "--x", "-5", "--y=3", "-o", Path("t.pdf"), "--w", "-99"});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(Read("t.pdf").startsWith("%PDF"));
    for (const char* command : {"print", "testpage"}) {
        const SkiRun help = Ski({"help", command});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith(QByteArray("Usage: ovix-ski ") + command)) << command;
        EXPECT_TRUE(help.out.contains("-o <OUT.pdf>")) << help.out.constData();
    }
}
#endif

TEST(CliUsage, WrongUsageIsOneLineAndExitCode2)
{
    // Each case has missing or extra arguments, an unknown command or option, or an option a
    // command does not take.
    const QList<QStringList> cases = {{},
                                      {"frobnicate"},
                                      {"export"},
                                      {"export", "a", "b"},
                                      {"import", "a"},
                                      {"info"},
                                      {"verify"},
                                      {"table"},
                                      {"table", "--csv"},
                                      {"--frobnicate"},
                                      {"export", "--frobnicate", "a"},
                                      {"info", "a", "--csv"},
                                      {"print", "a.ski"},
                                      {"print", "a.ski", "-o"},
                                      {"testpage", "-o", "t.pdf", "--x", "100"},
                                      {"testpage", "-o", "t.pdf", "extra"}};
    for (const QStringList& args : cases) {
        const SkiRun r = Ski(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Wrong usage is one line on standard error that points to --help, and nothing on standard
        // output.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
        EXPECT_TRUE(r.err.contains("--help")) << r.err.constData();
    }
}

TEST(CliUsage, HelpForTheToolAndEachCommand)
{
    const SkiRun tool = Ski({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char* command : {"export", "import", "verify", "info", "table"}) {
        // The tool's help lists each command indented by two spaces.
        EXPECT_TRUE(tool.out.contains(QByteArray("  ") + command)) << command;
        // Help is asked for in three ways for each command, and every way has to give the same
        // usage start.
        for (const QStringList& args : {QStringList{command, "--help"}, QStringList{command, "-h"},
                                        QStringList{"help", command}}) {
            const SkiRun r = Ski(args);
            EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
            EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: ovix-ski ") + command))
                << args.join(' ').toStdString();
            EXPECT_TRUE(r.out.contains("--help")) << args.join(' ').toStdString();
        }
    }
    // Only the table command takes --csv, so its help has to name it.
    EXPECT_TRUE(Ski({"table", "--help"}).out.contains("--csv"));
}

TEST(CliUsage, VersionNamesTheProgram)
{
    for (const char* option : {"--version", "-v"}) {
        const SkiRun r = Ski({option});
        EXPECT_EQ(r.exitCode, 0);
        // OVIX_VERSION is joined with the text around it as one string literal, so the output is
        // the tool's name, its version and a line end.
        EXPECT_EQ(r.out, "ovix-ski " OVIX_VERSION "\n");
        EXPECT_TRUE(r.err.isEmpty());
    }
}

} // namespace
