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
    inline static const QString RequiredHeading =
        QStringLiteral("Sie können den Antrag nur versenden, wenn Sie die folgenden Felder des "
                       "Antrags ausfüllen :");
    inline static const QString RecommendedHeading =
        QStringLiteral("Um spätere Rückfragen zu vermeiden, sollten Sie vor dem Versand des "
                       "Antrags die Felder ausfüllen :");
    static constexpr int HelpTopic = 24;

    explicit TVersandDlg(TSketchWindow& window);
    ~TVersandDlg() override;

    QPushButton* BttnWeiter;
    QPlainTextEdit* Memo;
    QPushButton* BttnAbbr;
    QPushButton* BttnDruck;

    // The memo's lines for a check list (headings, entries, the blank line after the required
    // ones); empty when nothing is missing.
    static QStringList CheckLines(const TMissingFields& missing);

    // Checks the window's form, fills the memo and disables "&Trotzdem fortfahren" while a
    // required field is missing. True when nothing is missing (the dialog need not be shown).
    bool CheckFields();
    // Prints the memo's text (template block "HdrVersandHinweis"); the dialog stays open.
    void BttnDruckClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSketchWindow& window_;
};
