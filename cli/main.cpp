// ovix-ski: the sketch file tool for people who handle many sketch files without the window.
#include "CommandLine.h"
#include "JsonImport.h"
#include "JsonText.h"
#include "OvixVersion.h"

#include "AgencyTable.h"
#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "ProgramLocale.h"
#include "SketchHeader.h"
#include "SketchList.h"
#include "StorageError.h"
#ifdef OVIX_PRINT_COMMANDS
#include "PrintCommand.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace CommandLine;

// Printed as it stands for --help and for a bare "help"; the print lines appear only in builds
// that define OVIX_PRINT_COMMANDS, the same condition under which Run routes them.
const char* const ToolHelp =
    "Usage: ovix-ski COMMAND [ARGUMENTS]\n"
    "       ovix-ski --help | --version\n"
    "\n"
    "Reads and writes ovix-Skizze sketch files (.ski) without the window.\n"
    "\n"
    "Commands:\n"
    "  export FILE       print the file's variables as one JSON object\n"
    "  import JSON OUT   write a sketch file from a JSON object of name to text\n"
    "  verify FILE...    check the files' integrity and count their variables\n"
    "  info FILE         tell whether the file is a draft, a final version or no sketch\n"
    "  table FILE...     list the sketches, one row each, as a table or as CSV (--csv)\n"
#ifdef OVIX_PRINT_COMMANDS
    "  print FILE -o OUT.pdf   print the sketch through the form templates to PDF\n"
    "  testpage -o OUT.pdf     print the printer calibration test page to PDF\n"
#endif
    "\n"
    "Options:\n"
    "  -h, --help        show this help; after a command, the help of the command\n"
    "  -v, --version     show the version\n"
    "\n"
    "Run 'ovix-ski COMMAND --help' for the details of a command.\n"
    "\n"
    "Exit codes: 0 success; 1 the file is damaged or the content cannot be stored;\n"
    "2 wrong usage, or a file that cannot be read or written.\n";

// RunCommand tells commands apart by the addresses of these objects, so each must stay a single
// object defined here.
const TCommand ExportCommand{
    QStringLiteral("export"),
    QStringLiteral("FILE"),
    QStringLiteral(
        "Prints the live variables of FILE as one JSON object, in the order in which they\n"
        "stand in the file (the first live record of each name). Texts are converted from\n"
        "Windows-1252 to UTF-8. A damaged file is refused with exit code 1.\n"),
    {},
    1,
    1,
    {}};

const TCommand ImportCommand{
    QStringLiteral("import"),
    QStringLiteral("JSON OUT"),
    QStringLiteral(
        "Writes the sketch file OUT from JSON, a UTF-8 file holding one object whose members\n"
        "are texts, stored in the object's order and converted to Windows-1252. Write '-'\n"
        "for JSON to read standard input. A name given twice keeps its first place and its\n"
        "last text. JSON that is no such object is refused with its line and column. A\n"
        "character that Windows-1252 cannot hold, a zero character, a name longer than 32\n"
        "characters or a text longer than 4094 characters is refused. Refused content ends\n"
        "with exit code 1, and OUT is left as it was.\n"),
    {},
    2,
    2,
    {}};

const TCommand VerifyCommand{
    QStringLiteral("verify"),
    QStringLiteral("FILE..."),
    QStringLiteral(
        "Checks the block count and checksum of each FILE.\n"
        "With one FILE: prints the number of variables and exits 0, or prints the\n"
        "integrity message on standard error and exits 1 (2 when FILE cannot be read).\n"
        "With several: prints one line per FILE, 'FILE: OK, N variables' or 'FILE: ' and\n"
        "the reason, checks every FILE, and exits 0 when all are sound, 1 when one is\n"
        "damaged, 2 when one cannot be read.\n"),
    {},
    1,
    -1,
    {}};

const TCommand InfoCommand{
    QStringLiteral("info"),
    QStringLiteral("FILE"),
    QStringLiteral(
        "Tells what FILE is: a draft, a final version (with identifier and dispatch date),\n"
        "a table that is not a sketch, or a sketch of another version.\n"),
    {},
    1,
    1,
    {}};

// Only TableCommand lists this option, and only the table command reads it.
const QCommandLineOption CsvOption(QStringLiteral("csv"),
                                   QStringLiteral("CSV (RFC 4180, UTF-8) in place of the table."));

const TCommand TableCommand{
    QStringLiteral("table"),
    QStringLiteral("FILE... [--csv]"),
    QStringLiteral(
        "Lists the sketches, one row per FILE: file, identifier (BarCode), dispatch date,\n"
        "project agency, topic, institution, town, project period, total costs, funding\n"
        "and funding quota (per cent), as the window shows them after opening the file\n"
        "(amounts in EUR; a sketch stored in DM is converted). The table for the terminal\n"
        "fits its columns to the content and shortens long texts with '…'; amounts follow\n"
        "the system locale, German without one. --csv writes RFC 4180 CSV instead: UTF-8,\n"
        "a header row, records ended by CR LF, amounts as 120000.00, and a last column\n"
        "'Problem'. An amount of 0 stays empty. Control characters in texts are shown\n"
        "escaped ('\\n'). A file that cannot be listed gets its row with the reason; the\n"
        "others are still listed, and the exit code is 1 (a damaged file or no sketch) or 2\n"
        "(a file that cannot be read).\n"),
    {CsvOption},
    1,
    -1,
    {}};

// Loads FILE into the processor. Returns Ok, or the exit code after reporting the failure.
int Load(TFileProcessor& file, const QString& path)
{
    // A false load is refused content; a thrown storage error is a usage failure with the error's
    // own text.
    try {
        if (!file.LoadFromFile(path))
            return Fail(Refused, TVarTab::IntegrityMessage());
    } catch (const TStorageError& e) {
        return Fail(Usage, e.Text());
    }
    return Ok;
}

int Export(const QString& path)
{
    TFileProcessor file;
    if (const int rc = Load(file, path); rc != Ok)
        return rc;
    JsonText::Members members;
    // Names and values are converted from Windows-1252 and appended in the order LiveVariables
    // yields them, which WriteObject keeps.
    for (const auto& [name, value] : file.Table.LiveVariables())
        members.append({Cp1252::ToUnicode(name), Cp1252::ToUnicode(value)});
    Out(JsonText::WriteObject(members));
    return Ok;
}

int Import(const QString& jsonPath, const QString& outPath)
{
    QByteArray json;
    // "-" reads standard input; jsonPath, "-" included, is still handed to ToTable along with the
    // bytes.
    if (jsonPath == QStringLiteral("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return Fail(Usage, QStringLiteral("Cannot open file -"));
        json = in.readAll();
    } else {
        QFile in(jsonPath);
        if (!in.open(QIODevice::ReadOnly))
            return Fail(Usage, TStorageError::CannotOpen(jsonPath).Text());
        json = in.readAll();
        // A read error after a successful open is reported the same way as a failed open.
        if (in.error() != QFileDevice::NoError)
            return Fail(Usage, TStorageError::CannotOpen(jsonPath).Text());
    }

    TFileProcessor file;
    QString error;
    // The content is checked before anything is written, so refused JSON never reaches SaveToFile
    // and OUT stays as it was.
    if (!JsonImport::ToTable(json, jsonPath, file, &error))
        return Fail(Refused, error);
    try {
        // Only storage errors are caught here; a failed save is reported with Usage.
        file.SaveToFile(outPath);
    } catch (const TStorageError& e) {
        return Fail(Usage, e.Text());
    }
    return Ok;
}

int Verify(const QStringList& paths)
{
    // With one file only the count is printed, and a failure is reported through Load rather than
    // as a "FILE: reason" line.
    if (paths.size() == 1) {
        TFileProcessor file;
        if (const int rc = Load(file, paths[0]); rc != Ok)
            return rc;
        Out(QStringLiteral("%1\n").arg(file.Table.LiveVariables().size()));
        return Ok;
    }
    // Every file is checked; the worst outcome decides the exit code.
    int code = Ok;
    qsizetype failed = 0;
    for (const QString& path : paths) {
        QString result;
        TFileProcessor file;
        try {
            if (file.LoadFromFile(path)) {
                result = QStringLiteral("OK, %1 variables").arg(file.Table.LiveVariables().size());
            } else {
                result = TVarTab::IntegrityMessage();
                // max keeps an earlier Usage from being lowered to Refused; a storage error sets
                // Usage directly, as the highest code.
                code = std::max<int>(code, Refused);
                ++failed;
            }
        } catch (const TStorageError& e) {
            result = e.Text();
            code = Usage;
            ++failed;
        }
        // Paths and reasons are escaped, so a line break in a file name cannot split the
        // one-line-per-file output.
        Out(JsonText::EscapeControls(path) + QStringLiteral(": ") +
            JsonText::EscapeControls(result) + u'\n');
    }
    // The summary goes to standard error, so standard output holds only the per-file lines.
    if (failed > 0)
        Err(QStringLiteral("%1 of %2 files failed the check").arg(failed).arg(paths.size()));
    return code;
}

int Table(const QStringList& paths, bool csv)
{
    // The agency names are fetched once and shared by every row.
    const QStringList& agencies = AgencyTable::DisplayNames();
    QList<SketchList::TRow> rows;
    rows.reserve(paths.size());
    int code = Ok;
    qsizetype failed = 0;
    for (const QString& path : paths) {
        rows.append(SketchList::Read(path, agencies));
        if (rows.last().exitCode != Ok)
            ++failed;
        // The highest row code wins, so one unreadable file makes the run end with 2 even when
        // others were merely damaged.
        code = std::max(code, rows.last().exitCode);
    }
    // The list is written even when rows failed; those rows carry their reasons, and a count goes
    // to standard error.
    if (csv)
        Out(SketchList::Csv(rows));
    else
        Out(SketchList::Terminal(rows, ProgramLocale::Choose()));
    if (failed > 0)
        Err(QStringLiteral("%1 of %2 files could not be listed").arg(failed).arg(paths.size()));
    return code;
}

int Info(const QString& path)
{
    TFileProcessor file;
    if (const int rc = Load(file, path); rc != Ok)
        return rc;
    using SketchHeader::Kind;
    const SketchHeader::Info info = SketchHeader::Classify(file);
    // Each Kind has its own case; a draft that has a dispatch date is reported as opening
    // read-only.
    switch (info.kind) {
    case Kind::NotSketch:
        Out(QStringLiteral("not a sketch\n"));
        break;
    case Kind::WrongVersion:
        // The version is written through Quote, so control characters in it are escaped and an
        // empty version still shows as a pair of quotes.
        Out(info.hasVersion ? QStringLiteral("sketch of another version: VersionNr %1\n")
                                  .arg(JsonText::Quote(Cp1252::ToUnicode(info.version)))
                            : QStringLiteral("sketch of another version: no VersionNr\n"));
        break;
    case Kind::Draft:
        if (info.Dispatched())
            Out(QStringLiteral("draft, dispatched %1 without identifier (opens read-only)\n")
                    .arg(DateValue::ToText(info.dispatchDate)));
        else
            Out(QStringLiteral("draft\n"));
        break;
    case Kind::FinalVersion:
        Out(QStringLiteral("final version %1, dispatched %2\n")
                .arg(JsonText::EscapeControls(Cp1252::ToUnicode(info.barCode)),
                     DateValue::ToText(info.dispatchDate)));
        break;
    }
    return Ok;
}

const TCommand* FindCommand(const QString& name)
{
    // The print commands are absent here because Run sends them to PrintCommand before this
    // lookup.
    for (const TCommand* command :
         {&ExportCommand, &ImportCommand, &VerifyCommand, &InfoCommand, &TableCommand}) {
        if (command->name == name)
            return command;
    }
    return nullptr;
}

int RunCommand(const TCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    if (const std::optional<int> answered = Parse(parser, command, arguments))
        return *answered;
    const QStringList args = parser.positionalArguments();
    // Dispatch compares addresses; Info is the fallback for the one remaining command.
    if (&command == &ExportCommand)
        return Export(args[0]);
    if (&command == &ImportCommand)
        return Import(args[0], args[1]);
    if (&command == &VerifyCommand)
        return Verify(args);
    if (&command == &TableCommand)
        return Table(args, parser.isSet(CsvOption));
    return Info(args[0]);
}

// The tool's own options stand before the command word; what follows it is the command's.
int Run(int argc, char* argv[])
{
    // Each argument is decoded with the local 8-bit encoding to build the list the parser sees.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // ParseAsLongOptions makes -help mean --help; ParseAsPositionalArguments ends option parsing
    // at the command word, so in "ovix-ski export --help" the --help is left for the command's own
    // parser.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    if (!parser.parse(args)) {
        QString error = parser.errorText();
        // The parser's error text ends with a period, which is dropped so the hint can follow
        // after a semicolon.
        if (error.endsWith(u'.'))
            error.chop(1);
        return Fail(Usage, error + QStringLiteral("; run 'ovix-ski --help'"));
    }
    if (parser.isSet(help)) {
        Out(QString::fromUtf8(ToolHelp));
        return Ok;
    }
    if (parser.isSet(version)) {
        Out(QStringLiteral("ovix-ski " OVIX_VERSION "\n"));
        return Ok;
    }
    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return Fail(Usage, QStringLiteral("no command given; run 'ovix-ski --help'"));
    QString name = words.takeFirst();
    // "help export" becomes "export --help"; any words after the command name are dropped.
    if (name == QStringLiteral("help")) {
        // "help COMMAND" is "COMMAND --help".
        if (words.isEmpty()) {
            Out(QString::fromUtf8(ToolHelp));
            return Ok;
        }
        name = words.first();
        words = {QStringLiteral("--help")};
    }

#ifdef OVIX_PRINT_COMMANDS
    // The print commands draw, and need the GUI application that PrintCommand makes.
    if (PrintCommand::Handles(name))
        return PrintCommand::Run(argc, argv, name, words);
#endif
    // The core application is made only for the non-print commands, since PrintCommand creates a
    // GUI application of its own.
    QCoreApplication app(argc, argv);
    const TCommand* found = FindCommand(name);
    if (!found)
        return Fail(Usage, QStringLiteral("unknown command '%1'; run 'ovix-ski --help'").arg(name));
    return RunCommand(*found, words);
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // The same bytes as on Linux: the C runtime adds no CR before a line end on output and
    // takes none away on input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Run's exit code goes through Finish before the process ends.
    return Finish(Run(argc, argv));
}
