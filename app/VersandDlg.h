// TVersandDlg: the completeness check before the final version ("Versandhinweise"). It lists
// the fields that dispatch needs and that are still empty: the required ones block the final
// version ("&Trotzdem fortfahren" is disabled), the recommended ones only advise. The list
// can be printed.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class TSketchForm;
class TSketchWindow;

// The empty fields of a sketch, each as its line of the check list.
struct TMissingFields
{
    QStringList required;
    QStringList recommended;

    bool Empty() const { return required.isEmpty() && recommended.isEmpty(); }
};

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

    // The check list of a form, in its fixed order. A text counts as empty only when it has
    // no characters at all (blanks are content), a date when it is 0, the agency when none is
    // chosen; the announcement and the joint project are checked only with the choice "1".
    static TMissingFields MissingFields(const TSketchForm& form);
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
