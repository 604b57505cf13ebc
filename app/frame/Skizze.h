// TSkizze: the main window, the frame around the sketch: menu, tool bar, page control and
// status line. The open sketch and every decision about it belong to the document session
// (TSketchSession); the window routes each command to it and shows what it says (caption,
// enabled commands, read-only state). The three pages are views of the session's form model;
// pages 2 and 3 are built when they are first needed.
#pragma once

#include "Dialogs.h"
#include "FormFollowUp.h"
#include "PageBasisDaten.h"
#include "PageFinanzdaten.h"
#include "PageProjektbeschreibung.h"
#include "SessionView.h"
#include "SketchSession.h"
#include "SketchWindow.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class QTimer;
class TOpenPointsDock;
class TFirstPaint;
class TZelPanel;

class TSkizze : public QMainWindow, public TSketchWindow, private TSessionView
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 1;
    inline static const QString SampleName = TSketchSession::SampleName;
    static constexpr int MaxRecentFiles = TSketchSession::MaxRecentFiles;
    static constexpr int RecoveryDelayMs = TSketchSession::RecoveryDelayMs;
    // The open points and the fit of the printed texts follow this long after the last edit.
    static constexpr int SettleDelayMs = TFormFollowUp::SettleDelayMs;
    // Asked when "Startfenster anzeigen" is switched on.
    inline static const QString ShowStartDialogNow =
        QStringLiteral("Das Startfenster wird beim nächsten Start wieder angezeigt.\n"
                       "Möchten Sie es jetzt anzeigen?");

    // args: the program's command-line arguments after the program name.
    explicit TSkizze(TDialogs& dialogs, const QStringList& args = {}, QWidget* parent = nullptr);
    ~TSkizze() override;

    TSketchSession& Session() { return session_; }

    // ---- TSketchWindow ----
    QWidget* Widget() override { return this; }
    TDialogs& Dialogs() override { return dialogs_; }
    TFileProcessor& FileProcessor() override { return session_.Document(); }
    const TSketchForm& Form() const override { return session_.Form(); }
    bool FinalVersion() const override { return session_.FinalVersion(); }
    TPrintOutcome PrintSketch(TPrintRequest request) override;
    // The dispatch workflow on its own (without a printer; measured for the default one).
    void CreateFinalVersion();
    QString ProgramDir() const override { return session_.ProgramDir(); }
    void SetProgramDir(const QString& folder) { session_.SetProgramDir(folder); }
    QString IniName() const override { return session_.IniName(); }

    // ---- state, as the session holds it ----
    int PageIndex() const { return pageIndex_; }
    bool Updating() const { return updating_; }
    bool ReadOnlyFile() const { return session_.ReadOnlyFile(); }
    bool Untitled() const { return session_.Untitled(); }
    bool Modified() const { return session_.Modified(); }
    bool Editable() const { return session_.Editable(); }
    quint16 StartYear() const { return session_.Form().StartYear; }
    quint16 EndYear() const { return session_.Form().EndYear; }
    quint16 NameSeed() const { return session_.NameSeed(); }
    const QString& FileName() const { return session_.FileName(); }

    // ---- the pages (built on first use) ----
    TPageBasisDaten* Page1() const { return page1_; }
    TPageProjektbeschreibung* Page2();
    TPageFinanzdaten* Page3();
    // The control of a field (by its name in the field table); its page is built when missing.
    QWidget* Control(const QString& name);
    // The status-line text a control shows when it gets the focus (short hint and marker).
    static QString StatusText(const QWidget* control);

    // ---- commands ----
    void OpenSketchFile(const QString& path) { session_.OpenSketchFile(path); }
    bool SaveSketch(bool ask) { return session_.SaveSketch(ask); }
    void OpenSampleSketch() { session_.OpenSampleSketch(); }
    QString SamplePath() const { return session_.SamplePath(); }
    // Shows the start-up dialogs and the version reminder and offers a recovery (run once after
    // the window's first paint; the file named on the command line is open by then).
    void FormShow();
    // The open points and the fit of the printed texts follow the form from now on (they begin
    // with the first paint; for a window that is never shown, such as one for pictures).
    void BeginFollowUp();
    // Hands edits the controls still hold to the form model.
    void CommitPendingEdits() override;
    TRecovery& Recovery() { return session_.Recovery(); }
    QTimer* RecoveryTimer() const { return session_.RecoveryTimer(); }
    void WriteRecovery() { session_.WriteRecovery(); }
    void OfferRecovery() { session_.OfferRecovery(); }
    QStringList RecentFiles() const { return session_.RecentFiles(); }

    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void Drucken1Click();
    void DruckerKalibration1Click();
    void Beenden1Click() { close(); }
    void Edit1Click(); // the Bearbeiten menu opens
    void HilfeClick();
    void HintsOnOffClick();
    void ErffnungsfensterClick();
    void StartfensteranzeigenClick();
    void Info1Click();
    void OpenFromDesktop(const QString& path) { session_.OpenFromDesktop(path); }
    void OpenRecentFile(const QString& path);
    // Restores the window and gives it the focus (the instance message).
    void RestoreAndFocus();

    // ---- controls of the frame (named as on the form) ----
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SBtnOpen = nullptr;
    QToolButton* BtnSpeichern = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    TZelPanel* StatusBar = nullptr;
    // "Was fehlt noch?": the side panel and its count beside the status line.
    TOpenPointsDock* OpenPoints = nullptr;
    TZelPanel* OpenPointsPanel = nullptr;

    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* DruckerKalibration1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* RecentMenu = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* OVIXSkizzeHilfe = nullptr;
    QAction* HintsOnOff = nullptr;
    QAction* Erffnungsfenster = nullptr;
    QAction* Startfensteranzeigen = nullptr;
    QAction* Info1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab from the last field of a page goes to the page tabs, never on into the side panel.
    bool focusNextPrevChild(bool next) override;

private:
    // ---- TSessionView ----
    void FormReplaced() override;
    void StateChanged() override;
    void FormChanged(const QString& control) override;
    void FormUpdated(int areas, const QString& notice) override;
    void FocusField(const QString& control) override;
    // Puts the caret of a field, or the current cell of a table, at a change.
    static void ShowSpot(QWidget* widget, const TFormHistory::TSpot& spot);

    void BuildMenu();
    void BuildToolBar();
    // The page of a tab, built when missing.
    TFormPage* Page(int index);
    QList<TFormPage*> BuiltPages() const;
    void PageBuilt(TFormPage* page);
    void PageChanged(int index);
    // Puts the focus into the first field of the page shown, unless it is in the page.
    void FocusFirstField();
    // Shows a page, its tab selected (no question asked).
    void ShowPage(int index);
    void StatusBarChange();
    // The Bearbeiten items: the focused control gets the key its own handler answers.
    void EditCommand(int key);
    // Rückgängig and Wiederherstellen follow the history and the sketch's editability.
    void UpdateUndoCommands();
    // The completeness check of the final version (TVersandDlg); correct receives the control
    // of the field the user went back to.
    std::function<bool(const TMissingFields&)> CompletenessCheck(QString& correct);
    void ApplyHints(bool on);
    void FillRecentMenu();
    void RunPrintDialog();
    void RunOpeningNotice();
    // Shows the start dialog and does what the user chose there.
    void RunStartDialog();
    // Whether a file is named on the command line.
    bool StartFile() const;
    // After the first paint (once the start file is open): the settings are written, the
    // printed texts measured and the start-up dialogs shown.
    void FirstPainted();
    void AfterFirstPaint();
    void ReleaseWrites();

    TDialogs& dialogs_;
    TSketchSession session_;
    QStringList args_;
    TPageBasisDaten* page1_ = nullptr;
    TPageProjektbeschreibung* page2_ = nullptr;
    TPageFinanzdaten* page3_ = nullptr;
    // The open points and the fit of the printed texts.
    TFormFollowUp* followUp_ = nullptr;
    // The field a question asked for while the tabs changed.
    QString pendingFocus_;
    int pageIndex_ = 0;
    bool updating_ = false;
    bool shown_ = false;
    bool activated_ = false;
    TFirstPaint* firstPaint_ = nullptr;
    bool holdingWrites_ = false;
    bool startFileTaken_ = false;
    bool afterFirstPaint_ = false;
    bool revertingPage_ = false;
    bool shownEditable_ = true;
};
