// TSketchSession: one open sketch and every decision about it, without a widget. It owns the
// document (TFileProcessor), the form model (TSketchForm) and the flags that say how the
// sketch is shown (file name, Untitled, Modified, Editable, read-only, final version), and it
// runs every document command: Neu, Öffnen (from the dialog, the command line, a drop, the
// recent files or another instance), the sample, Speichern, Speichern unter, closing, the
// final version and the recovery file. Every command that replaces the sketch goes through
// one load path (Adopt) and every command that writes one through one save path
// (WriteSketch); the first two start a new undo history. Questions go through TDialogs; whatever
// shows the session (TSessionView) is told what changed and shows it.
#pragma once

#include "Dialogs.h"
#include "FieldTable.h"
#include "FileProc.h"
#include "FormHistory.h"
#include "PrintOutput.h"
#include "PrintRequest.h"
#include "Recovery.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;
class QWidget;
class TPrintCanvas;
class TSessionView;

class TSketchSession : public QObject
{
    Q_OBJECT

public:
    inline static const QString SampleName = QStringLiteral("MUSTER.SKI");
    inline static const QString IniFileName = QStringLiteral("ovix_skz.ini");
    static constexpr int MaxRecentFiles = 5;
    // Unsaved changes are written to the recovery file at most this long after a change.
    static constexpr int RecoveryDelayMs = 30000;

    // programDir: the program's folder (settings name, sample sketch).
    TSketchSession(TDialogs& dialogs, const QString& programDir,
                   const QString& recoveryFolder = TRecovery::DefaultFolder());
    ~TSketchSession() override;

    // The view told about changes, and the owner of the message boxes (may stay unset).
    void SetView(TSessionView* view) { view_ = view; }
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // The canvas whose fonts measure what the printout would cut (the window's printer fonts);
    // without one the print engine's own measures are used.
    void SetPrintMeasure(TPrintCanvas* measure) { printMeasure_ = measure; }
    QWidget* Owner() const { return owner_; }
    TDialogs& Dialogs() { return dialogs_; }

    // ---- state ----
    TFileProcessor& Document() { return document_; }
    TSketchForm& Form() { return form_; }
    const TSketchForm& Form() const { return form_; }
    const QString& FileName() const { return fileName_; } // empty while untitled
    bool Untitled() const { return untitled_; }
    bool Modified() const { return modified_; }
    bool Editable() const { return editable_; }
    bool ReadOnlyFile() const { return readOnlyFile_; }
    bool FinalVersion() const { return finalVersion_; }
    quint16 NameSeed() const { return nameSeed_; }
    // The window's caption for the sketch as it is shown.
    QString Caption() const { return caption_; }

    QString ProgramDir() const { return programDir_; }
    void SetProgramDir(const QString& folder);
    QString IniName() const { return programDir_ + IniFileName; }
    // Where the sample sketch is found: the current folder, the program's, the data folder.
    QString SamplePath() const;
    // The clock (tests set their own).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // The printer that prints when the user does not choose another (the print system's
    // default); empty when there is none. The fit of the text boxes is measured for it.
    std::function<QString()> DefaultPrinter = [] { return QString(); };
    // The printer selection (TDialogs::SelectPrinter) made into the output of the printer or
    // PDF file the user chose; nullptr when cancelled.
    using TOutputChooser = std::function<std::unique_ptr<TPrintOutput>(TDialogs&, QWidget*)>;
    void SetPrintOutputs(TOutputChooser chooser) { chooseOutput_ = std::move(chooser); }

    // ---- edits ----
    // The user changed a value: counts as a change while the sketch is editable. control: the
    // field the change belongs to, when it is not the one whose value changed.
    void Changed(const QString& control = QString());

    // The edits the pages hand on. Each one runs the form's rules, is one step of the history
    // (what a rule changed along with it included) and tells the view what to show again.
    // What an edit changed beyond its own field:
    enum TArea
    {
        AreaFinance = 1,  // the finance row, the entered figure and page 1's summary
        AreaYears = 2,    // the year columns and their amounts
        AreaPartners = 4, // the partner rows and whether they take input
        AreaChoices = 8,  // the titles that the yes/no lists allow
        AreaPeriod = 16,  // a project period was taken (what was said about the dates is over)
    };
    // A text field or a list; a yes/no list runs the selection rules.
    void EditText(const TField& field, const QString& text);
    // A date field while it is typed (a project date is taken as the period when it is left).
    void EditDate(const TField& field, double date);
    void EditEnclosures(bool on);
    // A project date was left with its date: the period is taken when its order is right, the
    // year columns following in the same step. Otherwise, with report, string 203 or 204 says
    // so and the focus goes back into the date. True when the period was taken.
    bool TakeDate(bool start, double date, bool report);
    void SwitchCurrency(const QString& currency);
    // The personnel (personnel true) or material amount.
    void EditAmount(bool personnel, double value);
    void EditFinance(int column, const QString& text);
    // The finance edit under way is finished (its field was left, or a command starts): years
    // that now add up to more than the funding are emptied, in the edit's own step.
    void FinishFinanceEdit();
    void EditYear(int column, const QString& text);
    // A partner cell (row counted from 0 below the heading).
    void EditPartner(int column, int row, const QString& text);
    // Delete or Backspace on the empty name of a partner row: whether the row may go and the
    // user agrees (string 1023); then DeletePartnerRow deletes it.
    bool AskDeletePartnerRow(int row);
    void DeletePartnerRow(int row);
    void ChooseEntered(TEntered entered);
    // The page shown is to change from page 1 (0) to another: with a date of the period empty,
    // string 128 asks first. False when the user stays: the focus goes into the empty date.
    bool MayLeavePageOne();
    // How the texts of pages 1 and 2 fit their printed boxes, measured as printing on the
    // default printer would (with its calibration); measuredFor names it.
    TSketchPrintResult PrintFit() const;
    // Takes back the last edit of the sketch, or does it again; the view shows the form and
    // puts the focus into the field that changed. Nothing on a read-only sketch.
    void Undo();
    void Redo();
    TFormHistory& History() { return history_; }
    // The project period as the date fields hold it: when its order is wrong, says so (string
    // 203 when the start date was changed last, else 204), puts the focus into that date and
    // returns false. Run when a date is left and before every command that saves or prints.
    bool CheckPeriod();

    // ---- commands ----
    void New();
    void Open();
    // Opens a file without asking about unsaved changes (after the open dialog).
    void OpenSketchFile(const QString& path);
    // Opens a file from the desktop (a drop, the recent files, another instance): asks about
    // unsaved changes first. False when the user stopped.
    bool OpenFromDesktop(const QString& path);
    // Opens the file named on the command line, or says why it cannot.
    void OpenStartFile(const QString& path);
    // A recent file: opened, or removed from the list with a message when it is gone.
    void OpenRecentFile(const QString& path);
    // The sample sketch, read-only; asks about unsaved changes first.
    void OpenSampleSketch();
    // Saves; ask: ask for a file name. True when the file was written.
    bool SaveSketch(bool ask);
    bool Save() { return SaveSketch(false); }
    bool SaveAs();
    // Whether printing may start: the period is in order and nothing is unsaved (else 209).
    bool MayPrint();
    // Closing: asks about unsaved changes. True when the window may close; then the recovery
    // file is gone.
    bool Close();
    // Drucken: the printer (or PDF file) is chosen and asked whether it takes a job first;
    // then a final version asked for is made (CreateFinalVersion, measured for that printer),
    // the pages are printed, and the print system is asked whether it took the job. A job
    // not taken is named with its reason, never reported as printed.
    TPrintOutcome Print(const TPrintRequest& request);
    // The dispatch workflow up to the saved final version; FinalVersion() tells afterwards
    // whether it exists. confirmMissing shows the completeness check (true: go on). output:
    // the printer chosen for it, whose calibration and fonts the check of what the printout
    // would cut measures with (without one, the default printer's).
    void CreateFinalVersion(const std::function<bool(const TMissingFields&)>& confirmMissing,
                            TPrintOutput* output = nullptr);
    // Asks string 106 when there are unsaved changes; false when the command must stop.
    bool AskSave(TMsgIcon icon);

    // ---- recent files ----
    QStringList RecentFiles() const;
    void RememberFile(const QString& path);
    void ForgetRecentFile(const QString& path);

    // ---- crash recovery ----
    TRecovery& Recovery() { return *recovery_; }
    QTimer* RecoveryTimer() const { return recoveryTimer_; }
    // Writes the unsaved changes to the recovery file now (nothing when there are none).
    void WriteRecovery();
    // Offers the recovery files of windows that ended without saving.
    void OfferRecovery();

    // Write protection as the permission bits show it (every user is held by it, even root).
    static bool WriteProtected(const QString& path);
    static void MakeWriteProtected(const QString& path);
    // Whether the file is the sample the program finds (SamplePath), whatever its name.
    bool IsSample(const QString& path) const;

signals:
    // The user edited the form, or undo or redo changed it.
    void FormEdited();

private:
    // How a loaded table is shown.
    struct TShowAs
    {
        QString fileName; // empty: untitled
        bool readOnly = false;
        bool finalVersion = false;
        bool modified = false;
        QString caption;
    };
    // The one load path: the table becomes the document and fills the form.
    void Adopt(const TFileProcessor& content, const TShowAs& how);
    // Reads a sketch file into a table of its own, with the messages of a refused file.
    // sample: the sample's one message for every refusal.
    enum class TRead
    {
        Sketch,
        Refused,    // altered, not a sketch or another version: reported; the sketch shown stays
        Unreadable, // reported; the sketch shown stays
    };
    // header: what the table is, as read.
    TRead ReadSketch(const QString& path, TFileProcessor& into, bool sample,
                     SketchHeader::Info& header);
    // The one save path: writes a finished table to the path, reporting failures.
    bool WriteSketch(TFileProcessor& content, const QString& path);
    // The one way from the form to a table, for every command that writes a sketch (the
    // saves, the save questions, the final version, the recovery file): the form collected
    // into an empty table, with the header. report: a text that cannot be stored is said.
    bool Collect(TFileProcessor& into, bool finalVersion, QByteArray* identifier = nullptr,
                 bool report = true);
    // Speichern (ask false), Speichern unter (ask true), the save questions; leaveFinal: a
    // final version saved as a draft.
    bool SaveDraft(bool ask, bool leaveFinal);
    void ResetToNew();
    void ClearForm();
    void SetModified(bool modified);
    void NotifyState();
    void Commit();
    QString CaptionName(const QString& path) const;
    // Caption 15 of a final version: file name, dispatch date and identifier.
    static QString FinalCaption(const QString& name, const SketchHeader::Info& header);
    void StoreRecentFiles(const QStringList& files);
    void ReportOpenFailure(const QString& path);
    void ReportSaveFailure(const QString& path, int systemError);
    bool AskReplace(const QString& path);
    // Whether what the final version would print on the output is cut; false when the user
    // goes back.
    bool ConfirmPrintFits(TPrintOutput* output);
    // The calibration of a printer as stored (the defaults for a PDF file or none).
    PrinterCorrection::TValues CorrectionOf(const QString& printer) const;
    // Runs the print job on a chosen output and says what became of it.
    void PrintOn(TPrintOutput& output, const TPrintRequest& request, TPrintOutcome& outcome);
    void RestoreRecovery(const TRecovery::TFound& found);
    // A recovery file that cannot be read: said once, with the offer to discard it.
    void AskDiscardDamaged(const QString& path);
    void ForgetRecovery();
    // Undo or redo, after the edits the controls still hold.
    void Step(void (TFormHistory::*move)());
    // Undo or redo set the form: the sketch is unsaved unless it is back at the saved state.
    void HistoryApplied(const QString& control);
    // An edit of the pages happened: one step of the history (joined to the last one with
    // join), the state, and what the view shows again.
    void Edited(const QString& control, int areas, const QString& notice = QString(),
                bool join = false);
    // Modified follows the history; back at the saved state the recovery file is forgotten.
    void FollowHistory();

    TDialogs& dialogs_;
    TSessionView* view_ = nullptr;
    QWidget* owner_ = nullptr;
    TPrintCanvas* printMeasure_ = nullptr;
    TOutputChooser chooseOutput_;
    TFileProcessor document_;
    TSketchForm form_;
    TFormHistory history_{form_};
    QString programDir_;
    QString fileName_;
    QString caption_;
    bool untitled_ = true;
    bool modified_ = false;
    bool editable_ = true;
    bool readOnlyFile_ = false;
    bool finalVersion_ = false;
    quint16 nameSeed_ = 0;
    // The finance edit under way: its column of the finance row and its control (empty: none).
    int financeColumn_ = -1;
    QString financeControl_;
    std::unique_ptr<TRecovery> recovery_;
    QTimer* recoveryTimer_ = nullptr;
};
