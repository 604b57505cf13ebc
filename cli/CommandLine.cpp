/*
 * Implements the helpers that every ovix-ski command shares. Output goes to standard output as raw
 * bytes, and each error goes to standard error as one escaped line after the program name. A
 * command passes its TCommand to Parse, which sets up the parser and answers --help or a usage
 * error on its own by returning an exit code; it returns nullopt when the command should run.
 * Finish runs last: it flushes standard output and turns a success whose output did not arrive
 * into Usage.
 */
#include "CommandLine.h"

#include "JsonText.h"

#include <cstdio>

namespace CommandLine {

void Out(const QByteArray& bytes)
{
    // Bytes are written unchanged; a short or failed write is not checked here but left for Finish
    // to detect through ferror.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void Out(const QString& text)
{
    Out(text.toUtf8());
}

void Err(const QString& message)
{
    // Control characters are escaped before the newline is appended, so each message stays on
    // exactly one line and only the final newline is real.
    const QByteArray bytes =
        (QStringLiteral("ovix-ski: ") + JsonText::EscapeControls(message) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

int Fail(int code, const QString& message)
{
    Err(message);
    return code;
}

namespace {

const QCommandLineOption& HelpOption()
{
    // The function-local static gives SetUp and Parse the same option object, so isSet finds the
    // option that addOption registered.
    static const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                         QStringLiteral("Shows this help."));
    return help;
}

void SetUp(QCommandLineParser& parser, const TCommand& command)
{
    // With this mode "-help" counts as "--help" instead of the four short options -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(HelpOption());
    parser.addOptions(command.options);
}

// What the command takes, for the message of a wrong argument count.
QString Takes(const TCommand& command)
{
    // An explicit text wins; otherwise min 1 with max -1 gives "one or more files", min 2 with max
    // 2 gives "2 arguments", and min 1 with max 3 gives "1 to 3 arguments".
    if (!command.takes.isEmpty())
        return command.takes;
    if (command.maxArguments < 0)
        return command.minArguments == 1
                   ? QStringLiteral("one or more files")
                   : QStringLiteral("at least %1 arguments").arg(command.minArguments);
    if (command.minArguments == command.maxArguments)
        return command.minArguments == 1 ? QStringLiteral("1 argument")
                                         : QStringLiteral("%1 arguments").arg(command.minArguments);
    return QStringLiteral("%1 to %2 arguments").arg(command.minArguments).arg(command.maxArguments);
}

} // namespace

QString HelpText(QCommandLineParser& parser, const TCommand& command)
{
    // The parser lists the options; the usage line and the description (which tells the
    // arguments) are ours, since the parser's usage line names the program by its full path.
    QString text = QStringLiteral("Usage: ovix-ski %1 %2\n\n%3")
                       .arg(command.name, command.synopsis, command.description);
    const QString generated = parser.helpText();
    // Only the block from "Options:" up to "\nArguments:" (or the end) is kept, which drops the
    // parser's own usage line and argument list.
    const qsizetype options = generated.indexOf(QStringLiteral("Options:"));
    if (options >= 0) {
        qsizetype end = generated.indexOf(QStringLiteral("\nArguments:"), options);
        if (end < 0)
            end = generated.size();
        text += u'\n' + generated.mid(options, end - options);
        if (!text.endsWith(u'\n'))
            text += u'\n';
    }
    return text;
}

std::optional<int> Parse(QCommandLineParser& parser, const TCommand& command,
                         const QStringList& arguments)
{
    SetUp(parser, command);
    const QString more = QStringLiteral("run 'ovix-ski %1 --help'").arg(command.name);
    // The parser takes the program name first; "ovix-ski" stands for it.
    if (!parser.parse(QStringList{QStringLiteral("ovix-ski")} + arguments)) {
        QString error = parser.errorText();
        // The final period is dropped so that "; run 'ovix-ski NAME --help'" continues the same
        // sentence.
        if (error.endsWith(u'.'))
            error.chop(1);
        return Fail(Usage, QStringLiteral("%1; %2").arg(error, more));
    }
    if (parser.isSet(HelpOption())) {
        Out(HelpText(parser, command));
        // Help returns Ok rather than nullopt, so the command itself does not run.
        return Ok;
    }
    const qsizetype given = parser.positionalArguments().size();
    // A negative maxArguments means no upper bound: with min 1 and max -1, zero arguments fail and
    // any count from one up passes.
    if (given < command.minArguments ||
        (command.maxArguments >= 0 && given > command.maxArguments)) {
        return Fail(Usage,
                    QStringLiteral("'%1' takes %2; %3").arg(command.name, Takes(command), more));
    }
    return std::nullopt;
}

int Finish(int code)
{
    // Only a success becomes Usage; an earlier failure code is returned as it was, even when
    // output was also lost.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return code == Ok ? Fail(Usage, QStringLiteral("cannot write the output")) : code;
    return code;
}

} // namespace CommandLine
