// TDialogs: every place where the program waits for the user goes through this one small
// interface: message boxes, the open and save dialogs, the printer selection, the dialogs of
// the workflows (run with Exec), the help viewer and the links of the opening notice.
// TQtDialogs shows the real thing; the tests use a scripted fake, so every workflow runs
// without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// Results of message boxes and dialogs, with the numbers the platform gives them.
enum class TDlgResult
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7,
};

enum class TMsgButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class TMsgIcon
{
    None,
    Information, // "i"
    Question,    // "?"
    Exclamation, // "!"
    Stop,        // the stop sign (critical)
};

// A printer the user chose: either a real printer or a PDF file.
struct TPrinterChoice
{
    std::unique_ptr<QPrinter> printer; // set up as the user chose it
    QString printerName;               // name for the calibration; empty for a PDF file
    QString pdfPath;                   // not empty when the output is a PDF file
};

class TDialogs
{
public:
    // Help topics.
    static constexpr int HelpIntroduction = 1;
    static constexpr int HelpDispatch = 24;
    static constexpr int HelpCalibration = 50;

    // File filters of the open and the save dialog.
    inline static const QString OpenFilter = QStringLiteral("ovix Datei (*.ski *.dat)");
    inline static const QString SaveFilter = QStringLiteral("ovix Datei (*.ski)");

    virtual ~TDialogs() = default;

    // A modal message box (texts cut by CutText, captions by Cut).
    virtual TDlgResult MessageBox(QWidget* owner, const QString& text, const QString& caption,
                                  TMsgButtons buttons, TMsgIcon icon) = 0;

    // A question with buttons of its own: the index of the button pressed, -1 when the box
    // was closed otherwise. Escape presses the button of index escape, the safe choice (the
    // way back); with -1 it closes the box without a choice. (A message box closes on Escape
    // with its safe answer as well: No, Cancel, or OK where that is the only button.)
    virtual int Choose(QWidget* owner, const QString& text, const QString& caption,
                       const QStringList& buttons, TMsgIcon icon, int escape = -1) = 0;

    // The open dialog (existing files only); empty when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* owner, const QString& title,
                                                const QString& fileName) = 0;
    // The save dialog: asks before overwriting, proposes fileName (a path or a bare name) and
    // appends defaultSuffix when the user types a name without extension; empty when
    // cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& title,
                                                const QString& fileName,
                                                const QString& defaultSuffix) = 0;

    // The printer selection (PDF output is always offered); no printer when cancelled.
    virtual TPrinterChoice SelectPrinter(QWidget* owner) = 0;

    // Runs a dialog of a workflow modally and returns its result (QDialog::exec; the fake
    // runs the test's script on the dialog instead).
    virtual int Exec(QDialog& dialog) = 0;

    // The help viewer: show a topic, close the viewer.
    virtual void ShowHelp(int topic) = 0;
    virtual void QuitHelp() = 0;

    // Opens a web address in the user's browser; failures are not reported.
    virtual void OpenUrl(const QUrl& url) = 0;

    // The safe answer of a message box, which Escape and its close box give: No, Cancel, or OK
    // where that is the only button.
    static TDlgResult EscapeAnswer(TMsgButtons buttons)
    {
        return buttons == TMsgButtons::Ok      ? TDlgResult::Ok
               : buttons == TMsgButtons::YesNo ? TDlgResult::No
                                               : TDlgResult::Cancel;
    }

    // Cuts a caption to the 255 characters a message box takes.
    static QString Cut(const QString& text) { return text.left(255); }
    // Cuts a message text; the longest the program shows is the dispatch notice of 2023
    // characters (a path in a message is never cut short).
    static QString CutText(const QString& text) { return text.left(2023); }
};
