// What every command of ovix-ski shares: exit codes, output, messages, and the parsing of a
// command's arguments with its --help.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace CommandLine {

enum ExitCode
{
    Ok = 0,
    Refused = 1, // damaged file or content that cannot be stored
    Usage = 2,   // wrong usage, or a file that cannot be read or written
};

// Writes the text to standard output, UTF-8.
void Out(const QString& text);
void Out(const QByteArray& bytes);

// Reports on standard error, in one line after "ovix-ski: ". Messages may quote names and texts
// from a file: their control characters are escaped, so that they cannot act on the terminal.
void Err(const QString& message);
// Err, then the exit code.
int Fail(int code, const QString& message);

struct TCommand
{
    QString name;        // "table"
    QString synopsis;    // "FILE... [--csv]"
    QString description; // the help text below the usage line
    QList<QCommandLineOption> options;
    qsizetype minArguments = 0;
    qsizetype maxArguments = 0; // -1: no limit
    QString takes;              // for a wrong count: what the command takes ("FILE and -o OUT.pdf")
};

// The usage line, the description and the options of the command.
QString HelpText(QCommandLineParser& parser, const TCommand& command);

// Parses the arguments that follow the command word into the parser (which the call sets up).
// Returns an exit code when the command has been answered already: its help shown (--help,
// -h), or wrong usage reported; nothing when the command is to run.
std::optional<int> Parse(QCommandLineParser& parser, const TCommand& command,
                         const QStringList& arguments);

// Flushes standard output: output that did not reach it (a full disk, a closed pipe) turns a
// success into exit code 2.
int Finish(int code);

} // namespace CommandLine
