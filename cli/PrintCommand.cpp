#include "PrintCommand.h"

#include "AgencyTable.h"
#include "FileProc.h"
#include "JsonText.h"
#include "PrintProcessor.h"
#include "ProgramLocale.h"
#include "QtPrintCanvas.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "SketchTransfer.h"
#include "StorageError.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <optional>

namespace PrintCommand {

namespace {

enum ExitCode
{
    Ok = 0,
    Refused = 1,
    Usage = 2,
};

const char* const PrintHelp =
    "Usage: ovix-ski print FILE -o OUT.pdf [--pages 1,2,3]\n"
    "\n"
    "Prints the sketch FILE through the built-in form templates into the PDF file OUT\n"
    "(A4 portrait; the printable area is the page less 3.53 mm margins, no printer\n"
    "calibration). --pages chooses which of the three form pages to print (default all).\n"
    "A sketch that has not been finalised carries the barcode ENTWURF_. The pages show\n"
    "the sketch as the window shows it after opening the file. Numbers follow the system\n"
    "locale; without one (C, POSIX) they are written the German way (1.234,56).\n"
    "Texts cut to fit their boxes, and partner rows or funding years that find no room\n"
    "above the signature block, are named on standard error (in German); the exit code\n"
    "stays 0. OUT is written only when the whole document could be written.\n";

const char* const TestPageHelp =
    "Usage: ovix-ski testpage -o OUT.pdf [--x MM] [--y MM] [--w PERCENT]\n"
    "\n"
    "Prints the printer calibration test page into the PDF file OUT, with the given\n"
    "shift of the printed area (default 0 mm) and text-width correction (default 0 %).\n";

// Messages may quote texts from the file (partner names): control characters are escaped.
void Err(const QString& text)
{
    const QByteArray bytes =
        (QStringLiteral("ovix-ski: ") + JsonText::EscapeControls(text) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

int Fail(int code, const QString& text)
{
    Err(text);
    return code;
}

void Out(const char* text)
{
    std::fputs(text, stdout);
}

// Options with a value; positional arguments in order. False on an unknown option.
bool SplitArguments(const QStringList& args, const QStringList& options, QStringList* positional,
                    QMap<QString, QString>* values, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(u'-') && a.size() > 1) {
            if (!options.contains(a)) {
                *error = QStringLiteral("unknown option '%1'").arg(a);
                return false;
            }
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("option '%1' needs a value").arg(a);
                return false;
            }
            (*values)[a] = args[++i];
        } else {
            positional->append(a);
        }
    }
    return true;
}

// Whether the PDF would replace a sketch: OUT is the input file itself (the same file after
// following links), or an existing file that loads as a sketch. One wrong character in a
// command line must not cost a final version.
bool WouldReplaceASketch(const QString& input, const QString& out)
{
    const QFileInfo target(out);
    if (!target.exists())
        return false;
    if (target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
        return true;
    TFileProcessor existing;
    try {
        return existing.LoadFromFile(out) &&
               SketchHeader::Classify(existing).kind != SketchHeader::Kind::NotSketch;
    } catch (const TStorageError&) {
        return false; // not readable as a table (a pipe, a folder, no permission)
    }
}

int PrintSketch(const QStringList& args)
{
    QStringList positional;
    QMap<QString, QString> values;
    QString error;
    if (!SplitArguments(args, {QStringLiteral("-o"), QStringLiteral("--pages")}, &positional,
                        &values, &error))
        return Fail(Usage, error + QStringLiteral("; run 'ovix-ski print --help'"));
    if (positional.size() != 1 || !values.contains(QStringLiteral("-o")))
        return Fail(Usage, QStringLiteral("'print' takes FILE and -o OUT.pdf; run 'ovix-ski "
                                          "print --help'"));
    const QString out = values.value(QStringLiteral("-o"));
    if (WouldReplaceASketch(positional[0], out))
        return Fail(Usage, QStringLiteral("%1 is a sketch file and is not replaced by the PDF; "
                                          "choose another output file")
                               .arg(out));

    TFileProcessor document;
    try {
        if (!document.LoadFromFile(positional[0]))
            return Fail(Refused, TVarTab::IntegrityMessage());
    } catch (const TStorageError& e) {
        return Fail(Usage, e.Text());
    }
    if (!SketchHeader::Classify(document).IsValidSketch())
        return Fail(Refused, SketchHeader::NotSketchMessage);

    // The pages show the sketch as the window would: the form filled from the file.
    TSketchForm form;
    SketchTransfer::FillForm(document, form, &AgencyTable::DisplayNames());
    TSketchPrintInput input = TSketchPrintInput::FromForm(form);
    if (values.contains(QStringLiteral("--pages"))) {
        input.page1 = input.page2 = input.page3 = false;
        for (const QString& page : values.value(QStringLiteral("--pages")).split(u',')) {
            const QString p = page.trimmed();
            if (p == QStringLiteral("1"))
                input.page1 = true;
            else if (p == QStringLiteral("2"))
                input.page2 = true;
            else if (p == QStringLiteral("3"))
                input.page3 = true;
            else
                return Fail(Usage, QStringLiteral("--pages takes page numbers 1, 2 and 3, "
                                                  "separated by commas"));
        }
    }

    TQtPrintCanvas canvas(out);
    TPrintProcessor processor(canvas);
    processor.AssignVars(document.Table);
    const TSketchPrintResult result = TSketchPrintJob::Run(processor, document, input);
    if (!result.printed)
        return Fail(Usage, canvas.ErrorText().isEmpty()
                               ? QStringLiteral("Cannot create file %1").arg(out)
                               : canvas.ErrorText());
    // What the printout leaves out is said, as the window says it.
    const QString notice = result.Notice();
    if (!notice.isEmpty()) {
        for (const QString& line : notice.split(u'\n'))
            Err(line);
    }
    if (!result.partnersLeftOut.isEmpty()) {
        QStringList names;
        for (const int i : result.partnersLeftOut)
            names.append(input.partners[i].Name);
        Err(QStringLiteral("Nicht gedruckte Projektpartner(innen): %1")
                .arg(names.join(QStringLiteral(", "))));
    }
    return Ok;
}

int PrintTestPage(const QStringList& args)
{
    QStringList positional;
    QMap<QString, QString> values;
    QString error;
    if (!SplitArguments(args,
                        {QStringLiteral("-o"), QStringLiteral("--x"), QStringLiteral("--y"),
                         QStringLiteral("--w")},
                        &positional, &values, &error))
        return Fail(Usage, error + QStringLiteral("; run 'ovix-ski testpage --help'"));
    if (!positional.isEmpty() || !values.contains(QStringLiteral("-o")))
        return Fail(Usage, QStringLiteral("'testpage' takes -o OUT.pdf; run 'ovix-ski testpage "
                                          "--help'"));
    int numbers[3] = {0, 0, 0};
    const QString names[3] = {QStringLiteral("--x"), QStringLiteral("--y"), QStringLiteral("--w")};
    for (int i = 0; i < 3; ++i) {
        if (!values.contains(names[i]))
            continue;
        bool ok = false;
        numbers[i] = values.value(names[i]).toInt(&ok);
        if (!ok || numbers[i] < -99 || numbers[i] > 99)
            return Fail(Usage,
                        QStringLiteral("%1 takes a whole number from -99 to 99").arg(names[i]));
    }
    const QString out = values.value(QStringLiteral("-o"));
    TQtPrintCanvas canvas(out);
    TPrintProcessor processor(canvas);
    if (!processor.TestPage(numbers[0], numbers[1], numbers[2]))
        return Fail(Usage, canvas.ErrorText().isEmpty()
                               ? QStringLiteral("Cannot create file %1").arg(out)
                               : canvas.ErrorText());
    return Ok;
}

} // namespace

bool Handles(const char* command)
{
    return std::strcmp(command, "print") == 0 || std::strcmp(command, "testpage") == 0;
}

int Run(int argc, char* argv[])
{
    // Fonts need a GUI application; no window is ever shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt complains on standard error; give it a private one.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QGuiApplication app(argc, argv);
    QLocale::setDefault(ProgramLocale::Choose());
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.takeFirst();
    const bool print = command == QStringLiteral("print");
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        Out(print ? PrintHelp : TestPageHelp);
        return Ok;
    }
    return print ? PrintSketch(args) : PrintTestPage(args);
}

} // namespace PrintCommand
