// TVersandDlg: the completeness check before the final version ("Versandhinweise"). It lists
// the fields that dispatch needs and that are still empty: the required ones block the final
// version ("&Trotzdem fortfahren" is disabled), the recommended ones only advise. The list
// can be printed.
#pragma once

#include "FieldTable.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class TSketchForm;
class TSketchWindow;

class TVersandDlg : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Versandhinweise");
    inline static const QString RequiredHeading = TFieldTable::RequiredHeading;
    inline static const QString RecommendedHeading = TFieldTable::RecommendedHeading;
    static constexpr int HelpTopic = 24;

    explicit TVersandDlg(TSketchWindow& window);
    ~TVersandDlg() override;

    QPushButton* BttnWeiter;
    QPlainTextEdit* Memo;
    QPushButton* BttnAbbr;
    QPushButton* BttnDruck;

    // The memo's lines for a check list (headings, entries, the blank line after the required
    // ones and after the limits); empty when nothing is missing.
    static QStringList CheckLines(const TMissingFields& missing)
    {
        return TFieldTable::CheckLines(missing);
    }

    // Checks the window's form, fills the memo and disables "&Trotzdem fortfahren" while a
    // required field is missing or an amount is beyond its limit. True when nothing is open
    // (the dialog need not be shown).
    // On screen each line of a field shows the field's name beside it.
    bool CheckFields();
    // The check list as it is printed: the lines alone.
    QString ListText() const { return lines_.join(u'\n'); }
    // The field the user asked to correct ("&Felder korrigieren": the first one listed; a
    // double-click: the one of that line), as its stored name; empty when none.
    QByteArray FieldToCorrect() const
    {
        const TField* field = TFieldTable::ByControl(controlToCorrect_);
        return field ? field->Stored : QByteArray();
    }
    // The same field as its control's name (also for the lines of the tables).
    QString ControlToCorrect() const { return controlToCorrect_; }
    // Prints the memo's text (template block "HdrVersandHinweis"); the dialog stays open.
    void BttnDruckClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the dialog (result Cancel) to correct the field of the memo's line.
    void Correct(int line);

    TSketchWindow& window_;
    QStringList lines_;
    QStringList lineControls_; // the control of each memo line's field, or empty
    QString controlToCorrect_;
};
