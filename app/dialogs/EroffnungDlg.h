// TEroffnungDlg: the opening notice ("Eröffnungsfenster"): important notes on submitting
// project sketches, the three web addresses of the agencies and advice services (opened in
// the browser), a printable version ("HdrHinweis") and the check box that switches the
// notice off for later starts, written at once.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TSketchWindow;

class TEroffnungDlg : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Eröffnungsfenster");
    // The web addresses of the three links.
    inline static const QString AgencyAddresses =
        QStringLiteral("https://www.zkta.example/projekttraeger");
    inline static const QString FundingDatabase =
        QStringLiteral("https://www.foerderdatenbank.example");
    inline static const QString FundingAdvice =
        QStringLiteral("https://www.foerderberatung-bund.example");
    inline static const QString AdvicePhone = QStringLiteral("Telefon: 0800 555 02 20");

    explicit TEroffnungDlg(TSketchWindow& window);
    ~TEroffnungDlg() override;

    QScrollArea* ScrollBox;
    QLabel* LabelWWW;
    QLabel* LabelWWW1;
    QLabel* Label31;
    QPushButton* BttnOK;
    QPushButton* BttnDrucken;
    QCheckBox* ChkBoxShow;

    // Opens the address a link label shows in the browser (one handler for all three).
    void LabelWWWClick(QLabel* label);
    // Prints the notice ("HdrHinweis"); the dialog stays open.
    void BttnDruckenClick();
    // Writes the check box's state as ShowEroffnungDialog.
    void ChkBoxShowClick();

    // The close box and Escape answer OK, as the button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildNotice();

    TSketchWindow& window_;
};
