// Return in the program's dialogs: it presses the dialog's default button, also after another
// button was pressed with the mouse or has the focus.
#include "AboutBox.h"
#include "DialogCheck.h"
#include "EroffnungDlg.h"
#include "FakeSketchWindow.h"
#include "PrintMainDlg.h"
#include "PrinterCorrectionDlg.h"
#include "StartDialog.h"
#include "VersandDlg.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Makes the dialog's buttons do nothing but be counted.
QList<QPushButton*> Buttons(QDialog& dialog)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        // A null receiver and a null slot remove every connection of clicked, including the
        // dialog's own accept or reject. The dialog therefore stays open, and only the spies
        // connected later observe the clicks.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        buttons.append(button);
    }
    return buttons;
}

} // namespace

class DialogKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogCheck::GermanSetup(); }

    // Each row pairs a key that selects the dialog to build with the object name of the button
    // that Return must press. The two dispatch rows differ only in whether a sample sketch is
    // loaded first.
    void ReturnPressesTheDefault_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("Drucken") << "print"
                                 << "BtnOk";
        QTest::newRow("Seiteneinstellung") << "calibration"
                                           << "BtnSave";
        QTest::newRow("Versand, nichts fehlt") << "dispatch"
                                               << "BttnWeiter";
        QTest::newRow("Versand, Angaben fehlen") << "dispatch-missing"
                                                 << "BttnAbbr";
        QTest::newRow("Startfenster") << "start"
                                      << "BttnOK";
        QTest::newRow("Eröffnungsfenster") << "opening"
                                           << "BttnOK";
        QTest::newRow("Info") << "about"
                              << "BttnOK";
    }

    void ReturnPressesTheDefault()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, defaultButton);
        // Each row starts from empty settings, so values stored by an earlier row cannot change
        // how this dialog is set up.
        DialogCheck::ClearSettings();
        TFakeSketchWindow window;
        std::unique_ptr<QDialog> shown;
        if (dialog == u"print") {
            shown = std::make_unique<TPrintMainDlg>(window);
        } else if (dialog == u"calibration") {
            shown = std::make_unique<TPrinterCorrectionDlg>(
                nullptr, window.Fake, window.IniName(), QStringList{QStringLiteral("Drucker A")});
        } else if (dialog.startsWith(u"dispatch")) {
            // Only the "dispatch" row loads the sample, so "dispatch-missing" checks an empty
            // sketch. For that case the expected default is the abort button.
            if (dialog == u"dispatch")
                QVERIFY(window.LoadSample());
            auto check = std::make_unique<TVersandDlg>(window);
            // CheckFields runs before the dialog is shown, so the state of the fields has already
            // chosen the default button.
            check->CheckFields();
            shown = std::move(check);
        } else if (dialog == u"start") {
            shown = std::make_unique<TStartDialog>(nullptr, window.Fake, window.IniName());
        } else if (dialog == u"opening") {
            shown = std::make_unique<TEroffnungDlg>(window);
        } else {
            // Any other key, here "about", builds the info box.
            shown = std::make_unique<TAboutBox>(nullptr);
        }
        shown->show();
        // Mouse and key events sent before the window is exposed could be lost.
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QList<QPushButton*> buttons = Buttons(*shown);
        QPushButton* standard = shown->findChild<QPushButton*>(defaultButton);
        QVERIFY(standard);
        // The default button must be one of the visible, enabled buttons, or Return could never
        // reach it.
        QVERIFY(buttons.contains(standard));

        for (QPushButton* pressed : buttons) {
            // The spies are created anew for each button, so their counts start at zero each time.
            QSignalSpy defaultClicks(standard, &QAbstractButton::clicked);
            QSignalSpy pressedClicks(pressed, &QAbstractButton::clicked);
            QTest::mouseClick(pressed, Qt::LeftButton);
            QCOMPARE(pressedClicks.count(), 1);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pressed));
            // Return is sent to the button that has the focus. The focused button must not fire
            // again; the default must fire instead. If Abbrechen is clicked, both counts are 1 for
            // that button and 0 for the default; after Return, the default reaches 1. When the
            // clicked button is itself the default, the click and Return together make 2.
            QTest::keyClick(pressed, Qt::Key_Return);
            QVERIFY2(pressed == standard || pressedClicks.count() == 1,
                     qPrintable(pressed->objectName()));
            QCOMPARE(defaultClicks.count(), pressed == standard ? 2 : 1);
            // The keypad's Enter does the same.
            QTest::keyClick(pressed, Qt::Key_Enter, Qt::KeypadModifier);
            // Enter adds one more default click, giving 3 when the default was the button clicked
            // and 2 otherwise.
            QCOMPARE(defaultClicks.count(), pressed == standard ? 3 : 2);
        }
    }
};

QTEST_MAIN(DialogKeysTest)
#include "DialogKeysTest.moc"
