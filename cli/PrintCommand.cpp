/*
 * Implements the two drawing commands, print and testpage, each turning its command-line arguments
 * into a PDF. Run first prepares the environment Qt needs for fonts without a display, builds a
 * QGuiApplication and sets the default locale, then hands the arguments to PrintSketch or
 * PrintTestPage. Both parse with a QCommandLineParser against their TCommand description, check
 * the output option, and draw through a TQtPrintCanvas wrapped by a TPrintProcessor; the canvas's
 * error text, when present, becomes the failure message. PrintSketch also loads and classifies the
 * input, refuses to overwrite a sketch, and reports on standard error what the printout left out.
 */
#include "PrintCommand.h"

#include "CommandLine.h"
#include "FileProc.h"
#include "PrintProcessor.h"
#include "ProgramLocale.h"
#include "QtPrintCanvas.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "StorageError.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace PrintCommand {

namespace {

using namespace CommandLine;

// Shared by both commands; each command checks isSet for it after parsing and fails with a usage
// message when it is absent.
const QCommandLineOption OutputOption(QStringLiteral("o"), QStringLiteral("The PDF file to write."),
                                      QStringLiteral("OUT.pdf"));
// The value is split on commas and each trimmed piece must be exactly 1, 2 or 3: " 1, 3" prints
// pages 1 and 3, while "1-3" or an empty value is refused.
const QCommandLineOption PagesOption(QStringLiteral("pages"),
                                     QStringLiteral("The form pages to print (default all)."),
                                     QStringLiteral("1,2,3"));
// PrintTestPage reads this, YOption and WOption in that order into numbers[0], [1] and [2]; only
// whole numbers pass toInt, so "1.5" is refused.
const QCommandLineOption XOption(QStringLiteral("x"),
                                 QStringLiteral("Horizontal shift in mm, -99 to 99 (default 0)."),
                                 QStringLiteral("MM"));
const QCommandLineOption YOption(QStringLiteral("y"),
                                 QStringLiteral("Vertical shift in mm, -99 to 99 (default 0)."),
                                 QStringLiteral("MM"));
const QCommandLineOption
    WOption(QStringLiteral("w"),
            QStringLiteral("Text-width correction in per cent, -99 to 99 (default 0)."),
            QStringLiteral("PERCENT"));

const TCommand PrintSketchCommand{
    QStringLiteral("print"),
    QStringLiteral("FILE -o OUT.pdf [--pages 1,2,3]"),
    QStringLiteral(
        "Prints the sketch FILE through the built-in form templates into the PDF file OUT\n"
        "(A4 portrait; the printable area is the page less 3.53 mm margins, no printer\n"
        "calibration). --pages chooses which of the three form pages to print (default all).\n"
        "A sketch that has not been finalised carries the barcode ENTWURF_. The pages show\n"
        "the sketch as the window shows it after opening the file. Numbers follow the system\n"
        "locale; without one (C, POSIX) they are written the German way (1.234,56).\n"
        "Texts cut to fit their boxes, and partner rows or funding years that find no room\n"
        "above the signature block, are named on standard error (in German); the exit code\n"
        "stays 0. OUT is written only when the whole document could be written.\n"),
    {OutputOption, PagesOption},
    1,
    1,
    QStringLiteral("FILE and -o OUT.pdf")};

const TCommand TestPageCommand{
    QStringLiteral("testpage"),
    QStringLiteral("-o OUT.pdf [--x MM] [--y MM] [--w PERCENT]"),
    QStringLiteral(
        "Prints the printer calibration test page into the PDF file OUT, with the given\n"
        "shift of the printed area (default 0 mm) and text-width correction (default 0 %).\n"),
    {OutputOption, XOption, YOption, WOption},
    0,
    0,
    QStringLiteral("-o OUT.pdf")};

// Whether the PDF would replace a sketch: OUT is the input file itself (the same file after
// following links), or an existing file that loads as a sketch. One wrong character in a
// command line must not cost a final version.
bool WouldReplaceASketch(const QString& input, const QString& out)
{
    // An output path that does not exist yet cannot hold a sketch, so the load below is skipped.
    const QFileInfo target(out);
    if (!target.exists())
        return false;
    // canonicalFilePath resolves links and relative parts, so "./a.ski" and a link to a.ski both
    // match a.ski; target exists here, so its canonical path is never empty.
    if (target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
        return true;
    // A file that loads but fails the integrity check makes LoadFromFile return false and counts
    // as no sketch, so it may be replaced.
    TFileProcessor existing;
    try {
        return existing.LoadFromFile(out) &&
               SketchHeader::Classify(existing).kind != SketchHeader::Kind::NotSketch;
    } catch (const TStorageError&) {
        return false; // not readable as a table (a pipe, a folder, no permission)
    }
}

// The replacement guard runs before the input is loaded, so a wrong -o is refused even when FILE
// itself is damaged.
int PrintSketch(const QStringList& args)
{
    QCommandLineParser parser;
    if (const std::optional<int> answered = Parse(parser, PrintSketchCommand, args))
        return *answered;
    if (!parser.isSet(OutputOption))
        return Fail(Usage, QStringLiteral("'print' takes FILE and -o OUT.pdf; run 'ovix-ski "
                                          "print --help'"));
    const QStringList positional = parser.positionalArguments();
    const QString out = parser.value(OutputOption);
    if (WouldReplaceASketch(positional[0], out))
        return Fail(Usage, QStringLiteral("%1 is a sketch file and is not replaced by the PDF; "
                                          "choose another output file")
                               .arg(out));

    TFileProcessor document;
    try {
        // A false return means the file failed its integrity check (Refused); a thrown storage
        // error means it could not be read at all and is reported with Usage.
        if (!document.LoadFromFile(positional[0]))
            return Fail(Refused, TVarTab::IntegrityMessage());
    } catch (const TStorageError& e) {
        return Fail(Usage, e.Text());
    }
    // Anything that is not a valid sketch, such as another version or a plain table, is refused
    // before any page is drawn.
    if (!SketchHeader::Classify(document).IsValidSketch())
        return Fail(Refused, SketchHeader::NotSketchMessage);

    // The pages show the sketch as the window would: the form filled from the file.
    TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    if (parser.isSet(PagesOption)) {
        // Naming --pages replaces the default of all pages: every page is cleared first, so only
        // the listed ones print; a repeat such as "1,1" is harmless.
        input.page1 = input.page2 = input.page3 = false;
        for (const QString& page : parser.value(PagesOption).split(u',')) {
            const QString p = page.trimmed();
            if (p == QStringLiteral("1"))
                input.page1 = true;
            else if (p == QStringLiteral("2"))
                input.page2 = true;
            else if (p == QStringLiteral("3"))
                input.page3 = true;
            else
                return Fail(Usage, QStringLiteral("--pages takes page numbers 1, 2 and 3, "
                                                  "separated by commas; run 'ovix-ski print "
                                                  "--help'"));
        }
    }

    // The canvas writes to out; when printing fails, its own error text is preferred, and an empty
    // one falls back to a generic message naming the file.
    TQtPrintCanvas canvas(out);
    TPrintProcessor processor(canvas);
    const TSketchPrintResult result = TSketchPrintJob::Run(processor, input);
    if (!result.printed)
        return Fail(Usage, canvas.ErrorText().isEmpty()
                               ? QStringLiteral("Cannot create file %1").arg(out)
                               : canvas.ErrorText());
    // What the printout leaves out is said, as the window says it.
    const QString notice = result.Notice();
    // The notice may span several lines; each goes to standard error as its own line.
    if (!notice.isEmpty()) {
        for (const QString& line : notice.split(u'\n'))
            Err(line);
    }
    // Like the notice, this message is German and does not change the exit code, which stays Ok.
    if (!result.partnersLeftOut.isEmpty()) {
        Err(QStringLiteral("Nicht gedruckte Projektpartner(innen): %1")
                .arg(result.PartnerNamesLeftOut(input).join(QStringLiteral(", "))));
    }
    return Ok;
}

int PrintTestPage(const QStringList& args)
{
    QCommandLineParser parser;
    if (const std::optional<int> answered = Parse(parser, TestPageCommand, args))
        return *answered;
    if (!parser.isSet(OutputOption))
        return Fail(Usage, QStringLiteral("'testpage' takes -o OUT.pdf; run 'ovix-ski testpage "
                                          "--help'"));
    // An option left out keeps its 0; the arrays pair index 0 with x, 1 with y and 2 with w, the
    // order in which TestPage takes them.
    int numbers[3] = {0, 0, 0};
    const QCommandLineOption* const options[3] = {&XOption, &YOption, &WOption};
    for (int i = 0; i < 3; ++i) {
        if (!parser.isSet(*options[i]))
            continue;
        bool ok = false;
        numbers[i] = parser.value(*options[i]).toInt(&ok);
        // The range is checked after parsing: "100" parses but is refused, and the message names
        // the option by its first name, e.g. "--x".
        if (!ok || numbers[i] < -99 || numbers[i] > 99)
            return Fail(Usage, QStringLiteral("--%1 takes a whole number from -99 to 99; run "
                                              "'ovix-ski testpage --help'")
                                   .arg(options[i]->names().constFirst()));
    }
    const QString out = parser.value(OutputOption);
    TQtPrintCanvas canvas(out);
    TPrintProcessor processor(canvas);
    // The same fallback as in PrintSketch: the canvas's error text if it has one, otherwise
    // "Cannot create file".
    if (!processor.TestPage(numbers[0], numbers[1], numbers[2]))
        return Fail(Usage, canvas.ErrorText().isEmpty()
                               ? QStringLiteral("Cannot create file %1").arg(out)
                               : canvas.ErrorText());
    return Ok;
}

} // namespace

// Lets the caller route the command here before it creates any application object of its own.
bool Handles(const QString& command)
{
    return command == PrintSketchCommand.name || command == TestPageCommand.name;
}

int Run(int argc, char* argv[], const QString& command, const QStringList& arguments)
{
    // Fonts need a GUI application; no window is ever shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt complains on standard error; give it a private one.
    std::optional<QTemporaryDir> runtimeDir;
    // runtimeDir is declared before app, so the folder outlives the application and is removed
    // when Run returns; if it cannot be created the variable stays unset.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    // Created after the environment variables are set, so the platform plugin and runtime folder
    // are taken from them.
    QGuiApplication app(argc, argv);
    // The default locale set here is the one the pages' numbers follow.
    QLocale::setDefault(ProgramLocale::Choose());
    // Any command other than print runs as testpage, so only words for which Handles is true may
    // reach Run.
    return command == PrintSketchCommand.name ? PrintSketch(arguments) : PrintTestPage(arguments);
}

} // namespace PrintCommand
