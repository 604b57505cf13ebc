// TSkizze: the main window. It holds the three pages of the sketch, the tool bar, the status
// line and the menu, owns the document (TFileProcessor) and the form model (TSketchForm), and
// routes every command. The pages show the form model; each edit is forwarded to the model's
// handler and the dependent controls are refreshed from it. Every question to the user goes
// through TDialogs.
#pragma once

#include "Dialogs.h"
#include "FileProc.h"
#include "Recovery.h"
#include "SketchForm.h"
#include "SketchWindow.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class TDateEdit;
class TDecEdit;
class TMemoEdit;
class TPLZEdit;
class TRCheckBox;
class TTelFaxEdit;
class TZelLineEdit;
class TZelPanel;
class TZelStringGrid;

class TSkizze : public QMainWindow, public TSketchWindow
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 1;
    inline static const QString SampleName = QStringLiteral("MUSTER.SKI");
    inline static const QString IniFileName = QStringLiteral("ovix_skz.ini");

    // args: the program's command-line arguments after the program name.
    explicit TSkizze(TDialogs& dialogs, const QStringList& args = {}, QWidget* parent = nullptr);
    ~TSkizze() override;

    // ---- TSketchWindow ----
    QWidget* Widget() override { return this; }
    TDialogs& Dialogs() override { return dialogs_; }
    TFileProcessor& FileProcessor() override { return fileProcessor_; }
    const TSketchForm& Form() const override { return form_; }
    int AgencyIndex() const override;
    bool FinalVersion() const override { return finalVersion_; }
    void CreateFinalVersion() override;
    QString ProgramDir() const override { return programDir_; }
    // Points the program folder elsewhere (tests: a program without its sample sketch).
    void SetProgramDir(const QString& folder);
    QString IniName() const override { return programDir_ + IniFileName; }

    // ---- state ----
    int PageIndex() const { return pageIndex_; }
    bool Updating() const { return updating_; }
    bool ReadOnlyFile() const { return readOnlyFile_; }
    bool Untitled() const { return untitled_; }
    bool Modified() const { return modified_; }
    bool Editable() const { return editable_; }
    quint16 StartYear() const { return form_.StartYear; }
    quint16 EndYear() const { return form_.EndYear; }
    quint16 NameSeed() const { return nameSeed_; }
    // The sketch's file (empty while untitled).
    const QString& FileName() const { return fileName_; }
    // The clock (tests set their own).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // ---- operations ----
    void WasChange();
    void SetEditable(bool flag);
    void ClearForm();
    void OpenSketchFile(const QString& path);
    // Saves the sketch; ask: ask for a file name. True when the file was written.
    bool SaveSketch(bool ask);
    void OpenSampleSketch();
    // Where the sample sketch is found.
    QString SamplePath() const;
    // Shows the start-up dialogs and the version reminder, and opens the file named on the
    // command line (run once when the window is first shown).
    void FormShow();
    // Commits pending edits (an open grid editor, a date edit with the focus) to the form.
    void CommitPendingEdits();

    // ---- crash recovery ----
    // Unsaved changes are written to the recovery file at most this long after a change.
    static constexpr int RecoveryDelayMs = 30000;
    TRecovery& Recovery() { return *recovery_; }
    QTimer* RecoveryTimer() const { return recoveryTimer_; }
    // Writes the unsaved changes to the recovery file now (nothing when there are none).
    void WriteRecovery();
    // Offers the recovery files of windows that ended without saving.
    void OfferRecovery();

    // ---- commands ----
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
    // Opens a file handed over by the desktop (dropped, or from the recent files), with the
    // save question first.
    void OpenFromDesktop(const QString& path);
    // The recently opened or saved sketch files, newest first (at most five).
    static constexpr int MaxRecentFiles = 5;
    QStringList RecentFiles() const;
    void OpenRecentFile(const QString& path);
    // Restores the window and gives it the focus (the instance message).
    void RestoreAndFocus();

    // ---- controls (named as on the form) ----
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SBtnOpen = nullptr;
    QToolButton* BtnSpeichern = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TZelPanel* StatusBar = nullptr;

    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* DruckerKalibration1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* RecentMenu = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* OVIXSkizzeHilfe = nullptr;
    QAction* HintsOnOff = nullptr;
    QAction* Erffnungsfenster = nullptr;
    QAction* Startfensteranzeigen = nullptr;
    QAction* Info1 = nullptr;

    // Page 1
    QWidget* TabSheet1 = nullptr;
    QFrame* Panel1_1 = nullptr;
    QFrame* Panel1_2 = nullptr;
    QComboBox* CmbPT = nullptr;
    TDateEdit* EditStartDatum = nullptr;
    TDateEdit* EditEndDatum = nullptr;
    TMemoEdit* Edit0100 = nullptr;
    TMemoEdit* Edit0110 = nullptr;
    TZelLineEdit* Edit0120 = nullptr;
    TPLZEdit* Edit0130 = nullptr;
    TPLZEdit* Edit150a = nullptr;
    TZelLineEdit* Edit160a = nullptr;
    TZelLineEdit* Edit0260n = nullptr;
    TZelLineEdit* Edit0260v = nullptr;
    TZelLineEdit* Edit0260g = nullptr;
    TTelFaxEdit* Edit0270 = nullptr;
    TZelLineEdit* EditMail = nullptr;
    TTelFaxEdit* EditFax = nullptr;
    TDecEdit* DecEdit0090 = nullptr;
    TDecEdit* DecEdit1_1 = nullptr;
    TDecEdit* DecEdit1_2 = nullptr;
    QLabel* LblDMEU1_1 = nullptr;
    QLabel* LblDMEU1_2 = nullptr;
    TRCheckBox* RCBoxDM = nullptr;
    TRCheckBox* RCBoxEUR = nullptr;

    // Page 2
    QWidget* TabSheet2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel2_1 = nullptr;
    QFrame* Panel2_2 = nullptr;
    QComboBox* CmbBekanntmachung = nullptr;
    TZelLineEdit* EditBekanntmachung = nullptr;
    QComboBox* CmbVLProjektes = nullptr;
    TZelLineEdit* EditVLProjektes = nullptr;
    TMemoEdit* Memo0900 = nullptr;
    QCheckBox* CheckBoxUnterlagen = nullptr;

    // Page 3
    QWidget* TabSheet3 = nullptr;
    QFrame* Panel3_1 = nullptr;
    QFrame* Panel3_1_1 = nullptr;
    QFrame* Panel3_2 = nullptr;
    QFrame* Panel3_3 = nullptr;
    TDecEdit* DecEditPersonal = nullptr;
    TDecEdit* DecEditSach = nullptr;
    TRCheckBox* CheckBoxE = nullptr;
    TRCheckBox* CheckBoxZ = nullptr;
    TRCheckBox* CheckBoxF = nullptr;
    QLabel* LblDMEU3_1 = nullptr;
    TZelStringGrid* FinanzGrid = nullptr;
    TZelStringGrid* ZuwendungGrid = nullptr;
    TZelStringGrid* PartnerGrid = nullptr;
    TZelLineEdit* EditOrt = nullptr;
    TDateEdit* DateEdit_Date = nullptr;

    // The status-line text a control shows when it gets the focus (short hint and marker).
    QString StatusText(QWidget* control) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void BuildMenu();
    void BuildToolBar();
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    void SetUpFinanzGrid();
    void NameControls();
    void SetUpPartnerGrid();
    void SetHint(QWidget* control, const QString& hint, const QString& marker);
    void Connect();

    // Form model and controls.
    void FormToControls();
    void RefreshFinance();
    void RefreshYears();
    void RefreshPartners();
    void RefreshCurrency();
    void ApplyChoiceState();
    void SetCaption(const QString& caption);
    QString CaptionName(const QString& path) const;
    QString FinalCaption(const QString& name);
    void SetModified(bool modified);
    bool WriteProtected(const QString& path) const;
    void MakeWriteProtected(const QString& path) const;
    // Resets the window to a new sketch (after a refused file).
    void ResetToNew();

    // Handlers of the controls.
    void TextEdited(QString& field, const QString& text);
    void DateChanged(double& field, double date);
    void EditStartDatumExit();
    void EditEndDatumExit();
    void CmbBekanntmachungChange();
    void CmbVLProjektesChange();
    void PageChanged(int index);
    void StatusBarChange();
    void DecEditPersonalChange();
    void DecEditSachChange();
    void FinanzGridSetEditText(int col, int row, const QString& text);
    void FinanzGridEditDone();
    void ZuwendungGridSetEditText(int col, int row, const QString& text);
    void PartnerGridSetEditText(int col, int row, const QString& text);
    void PartnerGridKeyUp(int key);
    void CheckBoxClick(TEntered entered);
    void CurrencyClick(const QString& currency);

    // Asks string 106 when there are unsaved changes; false when the command must stop (Cancel,
    // or Yes and the save did not happen).
    bool AskSave(TMsgIcon icon);
    bool Save(bool ask, bool emptyFirst, bool leaveFinal);
    void ApplyHints(bool on);
    bool SaveInto(TFileProcessor& scratch, const QString& path);
    // systemError: the error number of the failing file operation (0 when unknown).
    void ReportSaveFailure(const QString& path, int systemError);
    void ReportOpenFailure(const QString& path);
    void RunPrintDialog();
    void RememberFile(const QString& path);
    void StoreRecentFiles(const QStringList& files);
    void FillRecentMenu();
    void RestoreRecovery(const TRecovery::TFound& found);
    void ForgetRecovery();
    void RunOpeningNotice();
    TDlgResult RunStartDialog();

    TDialogs& dialogs_;
    TFileProcessor fileProcessor_;
    TSketchForm form_;
    QStringList args_;
    QString fileName_;
    QString programDir_;
    QHash<QWidget*, QString> hints_;
    int pageIndex_ = 0;
    bool updating_ = false;
    bool readOnlyFile_ = false;
    bool untitled_ = true;
    bool modified_ = false;
    bool finalVersion_ = false;
    bool editable_ = true;
    quint16 nameSeed_ = 0;
    bool shown_ = false;
    bool financeEditPending_ = false;
    int financeEditColumn_ = -1;
    bool revertingPage_ = false;
    bool partnerRowEmptyAtPress_ = false;
    std::unique_ptr<TRecovery> recovery_;
    QTimer* recoveryTimer_ = nullptr;
};
