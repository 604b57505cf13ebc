// TPrintMainDlg: the print dialog ("Drucken"). It prints the project sketch as a draft or as
// the final version, all three form pages or a choice of them, reaches the printer
// calibration and shows a preview of the pages. A final print first has the window produce
// the final version; if that does not complete, nothing is printed.
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QFrame;
class QPrinter;
class QProgressBar;
class QPushButton;
class TRCheckBox;
class TSketchWindow;
struct TSketchPrintInput;
struct TSketchPrintResult;

class TPrintMainDlg : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Drucken");
    inline static const QString NoticeCaption = QStringLiteral("Hinweis");

    explicit TPrintMainDlg(TSketchWindow& window);
    ~TPrintMainDlg() override;

    TRCheckBox* RChBoxEntwurf;
    TRCheckBox* RChBoxEndfassung;
    QFrame* Bevel1;
    QCheckBox* ChkBoxPrintForms;
    QCheckBox* ChkBoxSkizze1;
    QCheckBox* ChkBoxSkizze2;
    QCheckBox* ChkBoxSkizze3;
    QPushButton* BtnOk;
    QPushButton* BtnStellung;
    QPushButton* BtnVorschau;
    QPushButton* BtnCancel;
    QProgressBar* ProgresBar;

    // Mode choice: each box switches the other off; the final version always prints all
    // three pages.
    void RChBoxEntwurfClick();
    void RChBoxEndfassungClick();
    // The page boxes follow the forms box, checked and enabled or unchecked and disabled.
    void ChkBoxPrintFormsClick();
    // Opens the printer calibration.
    void BtnStellungClick();
    // Stops a running job (its printer document is discarded) and closes the dialog.
    void BtnCancelClick();
    // Runs the print job and closes the dialog.
    void BtnOkClick();
    // Shows the pages that OK would print, without a printer and without producing the final
    // version.
    void BtnVorschauClick();

    // The pages the choices ask for, with the job's inputs from the window.
    TSketchPrintInput PrintInput() const;
    // Report of the last job run by OK.
    const TSketchPrintResult& LastResult() const { return *result_; }
    // Whether the last job printed, and what it had to leave out (empty: nothing).
    bool Printed() const;
    const QString& Notice() const { return notice_; }
    // Why the last job was not printed, as shown (empty when it was, or when nothing was
    // tried).
    const QString& Failure() const { return failure_; }
    // Set while OK runs a job; cleared by "A&bbrechen".
    bool Continue() const { return continue_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PaintPreview(QPrinter& printer);

    TSketchWindow& window_;
    bool continue_ = false;
    bool running_ = false;
    std::unique_ptr<TSketchPrintResult> result_;
    QString notice_;
    QString failure_;
};
