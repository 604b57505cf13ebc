// ovix-ski: the sketch file tool for people who handle many sketch files without the window.
#include "JsonText.h"

#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "SketchHeader.h"
#include "StorageError.h"
#ifdef OVIX_PRINT_COMMANDS
#include "PrintCommand.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

enum ExitCode
{
    Ok = 0,
    Refused = 1, // damaged file or content that cannot be stored
    Usage = 2,   // wrong usage, or a file that cannot be read or written
};

const char* const ToolHelp =
    "Usage: ovix-ski COMMAND [ARGUMENTS]\n"
    "\n"
    "Reads and writes ovix-Skizze sketch files (.ski) without the window.\n"
    "\n"
    "Commands:\n"
    "  export FILE       print the file's variables as one JSON object\n"
    "  import JSON OUT   write a sketch file from a JSON object of name to text\n"
    "  verify FILE       check the file's integrity and count its variables\n"
    "  info FILE         tell whether the file is a draft, a final version or no sketch\n"
#ifdef OVIX_PRINT_COMMANDS
    "  print FILE -o OUT.pdf   print the sketch through the form templates to PDF\n"
    "  testpage -o OUT.pdf     print the printer calibration test page to PDF\n"
#endif
    "\n"
    "Run 'ovix-ski COMMAND --help' for the details of a command.\n"
    "\n"
    "Exit codes: 0 success; 1 the file is damaged or the content cannot be stored;\n"
    "2 wrong usage, or a file that cannot be read or written.\n";

const char* const ExportHelp =
    "Usage: ovix-ski export FILE\n"
    "\n"
    "Prints the live variables of FILE as one JSON object, in the order in which they\n"
    "stand in the file (the first live record of each name). Texts are converted from\n"
    "Windows-1252 to UTF-8. A damaged file is refused with exit code 1.\n";

const char* const ImportHelp =
    "Usage: ovix-ski import JSON OUT\n"
    "\n"
    "Writes the sketch file OUT from JSON, a UTF-8 file holding one object whose members\n"
    "are texts, stored in the object's order and converted to Windows-1252. Write '-'\n"
    "for JSON to read standard input. A character that Windows-1252 cannot hold, a\n"
    "zero character, a name longer than 32 characters or a text longer than 4094\n"
    "characters is refused (exit code 1) and OUT is left as it was.\n";

const char* const VerifyHelp =
    "Usage: ovix-ski verify FILE\n"
    "\n"
    "Checks the block count and checksum of FILE. Prints the number of variables and\n"
    "exits 0, or prints the integrity message on standard error and exits 1.\n";

const char* const InfoHelp =
    "Usage: ovix-ski info FILE\n"
    "\n"
    "Tells what FILE is: a draft, a final version (with identifier and dispatch date),\n"
    "a table that is not a sketch, or a sketch of another version.\n";

void Out(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

// Reports a failure on standard error, in one line. Messages may quote names and texts from
// a file: their control characters are escaped, so that they cannot act on the terminal.
int Fail(int code, const QString& message)
{
    const QByteArray bytes =
        (QStringLiteral("ovix-ski: ") + JsonText::EscapeControls(message) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    return code;
}

bool WantsHelp(const QStringList& args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// Loads FILE into the processor. Returns Ok, or the exit code after reporting the failure.
int Load(TFileProcessor& file, const QString& path)
{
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
    for (const auto& [name, value] : file.Table.LiveVariables())
        members.append({Cp1252::ToUnicode(name), Cp1252::ToUnicode(value)});
    const QByteArray json = JsonText::WriteObject(members);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return Ok;
}

int Import(const QString& jsonPath, const QString& outPath)
{
    QByteArray json;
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
        if (in.error() != QFileDevice::NoError)
            return Fail(Usage, TStorageError::CannotOpen(jsonPath).Text());
    }

    JsonText::Members members;
    QString error;
    if (!JsonText::ParseObject(json, &members, &error))
        return Fail(Refused, QStringLiteral("%1: %2").arg(jsonPath, error));

    TFileProcessor file;
    for (const auto& [name, value] : members) {
        QByteArray name8, value8;
        qsizetype bad = 0;
        if (name.isEmpty())
            return Fail(Refused, QStringLiteral("a variable without name cannot be stored"));
        if (!Cp1252::FromUnicode(name, &name8, &bad))
            return Fail(Refused,
                        QStringLiteral("variable name \"%1\": the character '%2' cannot "
                                       "be stored in Windows-1252")
                            .arg(name, name.mid(bad, name.at(bad).isHighSurrogate() ? 2 : 1)));
        // Cut at the zero, the name would be another one, and its text would land there.
        if (name8.contains('\0'))
            return Fail(Refused,
                        QStringLiteral("variable name \"%1\": a name cannot hold a zero character")
                            .arg(name));
        if (name8.size() > TVarTab::MaxNameLength)
            return Fail(Refused, QStringLiteral("variable name \"%1\" is longer than %2 characters")
                                     .arg(name)
                                     .arg(TVarTab::MaxNameLength));
        if (!Cp1252::FromUnicode(value, &value8, &bad))
            return Fail(Refused,
                        QStringLiteral("variable \"%1\": the character '%2' at position %3 "
                                       "cannot be stored in Windows-1252")
                            .arg(name, value.mid(bad, value.at(bad).isHighSurrogate() ? 2 : 1))
                            .arg(bad + 1));
        if (value8.contains('\0'))
            return Fail(
                Refused,
                QStringLiteral("variable \"%1\": a text cannot hold a zero character").arg(name));
        try {
            file.SetText(name8, value8);
        } catch (const TStorageError& e) {
            return Fail(Refused, e.Text());
        }
    }
    try {
        file.SaveToFile(outPath);
    } catch (const TStorageError& e) {
        return Fail(Usage, e.Text());
    }
    return Ok;
}

int Verify(const QString& path)
{
    TFileProcessor file;
    if (const int rc = Load(file, path); rc != Ok)
        return rc;
    Out(QStringLiteral("%1\n").arg(file.Table.LiveVariables().size()));
    return Ok;
}

int Info(const QString& path)
{
    TFileProcessor file;
    if (const int rc = Load(file, path); rc != Ok)
        return rc;
    using SketchHeader::Kind;
    const SketchHeader::Info info = SketchHeader::Classify(file);
    switch (info.kind) {
    case Kind::NotSketch:
        Out(QStringLiteral("not a sketch\n"));
        break;
    case Kind::WrongVersion:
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

// Every command ends here: output that did not reach standard output (a full disk, a closed
// pipe) is a failure, not a success.
int Finish(int code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return code == Ok ? Fail(Usage, QStringLiteral("cannot write the output")) : code;
    return code;
}

int Run(int argc, char* argv[])
{
#ifdef OVIX_PRINT_COMMANDS
    if (argc > 1 && PrintCommand::Handles(argv[1]))
        return PrintCommand::Run(argc, argv);
#endif
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);

    if (args.isEmpty())
        return Fail(Usage, QStringLiteral("no command given; run 'ovix-ski --help'"));
    const QString command = args.takeFirst();
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") ||
        command == QStringLiteral("help")) {
        Out(QString::fromUtf8(ToolHelp));
        return Ok;
    }

    struct Command
    {
        const char* name;
        int arguments;
        const char* help;
    };
    static const Command commands[] = {
        {"export", 1, ExportHelp},
        {"import", 2, ImportHelp},
        {"verify", 1, VerifyHelp},
        {"info", 1, InfoHelp},
    };
    const Command* found = nullptr;
    for (const Command& c : commands) {
        if (command == QLatin1String(c.name))
            found = &c;
    }
    if (!found)
        return Fail(Usage,
                    QStringLiteral("unknown command '%1'; run 'ovix-ski --help'").arg(command));
    if (WantsHelp(args)) {
        Out(QString::fromUtf8(found->help));
        return Ok;
    }
    if (args.size() != found->arguments)
        return Fail(Usage, QStringLiteral("'%1' takes %2 argument%3; run 'ovix-ski %1 --help'")
                               .arg(command)
                               .arg(found->arguments)
                               .arg(found->arguments == 1 ? "" : "s"));

    if (command == QStringLiteral("export"))
        return Export(args[0]);
    if (command == QStringLiteral("import"))
        return Import(args[0], args[1]);
    if (command == QStringLiteral("verify"))
        return Verify(args[0]);
    return Info(args[0]);
}

} // namespace

int main(int argc, char* argv[])
{
    return Finish(Run(argc, argv));
}
