// The help: F1 finds the topic of the focused widget or its nearest parent, the help pages are
// in the resources and link to each other.
#include "AboutBox.h"
#include "DialogCheck.h"
#include "FakeDialogs.h"
#include "FakeSketchWindow.h"
#include "HelpKey.h"
#include "HelpViewer.h"
#include "PrintMainDlg.h"
#include "PrinterCorrectionDlg.h"
#include "QtDialogs.h"
#include "RCheckBox.h"
#include "StartDialog.h"
#include "VersandDlg.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function of this class.
    void initTestCase() { DialogCheck::GermanSetup(); }
    // Runs after every test function and after every data row, so an F1 handler installed by one
    // test cannot record topics in the next.
    void cleanup() { THelpKey::Uninstall(); }

    // Topics are looked up by walking from the widget up through its parents.
    void topicOfTheNearestParent()
    {
        QWidget window;
        auto* panel = new QWidget(&window);
        auto* edit = new QLineEdit(panel);
        // With no context set anywhere, TopicOf gives 1, for a widget and for nullptr alike.
        QCOMPARE(THelpKey::TopicOf(edit), 1);
        QCOMPARE(THelpKey::TopicOf(nullptr), 1);
        THelpKey::SetContext(&window, 24);
        // The edit sits two levels below the window, so it inherits the window's 24 through the
        // panel.
        QCOMPARE(THelpKey::TopicOf(edit), 24);
        THelpKey::SetContext(edit, 50);
        QCOMPARE(THelpKey::TopicOf(edit), 50);
        // The edit's own 50 does not spread upward: the panel still finds the window's 24.
        QCOMPARE(THelpKey::TopicOf(panel), 24);
    }

    // Single controls can carry a topic of their own that overrides the topic of their dialog.
    void dialogsCarryTheirTopics()
    {
        TFakeSketchWindow window;
        TPrintMainDlg print(window);
        QCOMPARE(THelpKey::TopicOf(print.ChkBoxSkizze1), TDialogs::HelpPrinting);
        QCOMPARE(THelpKey::TopicOf(print.BtnOk), TDialogs::HelpPrinting);
        // In the print dialog, most controls give HelpPrinting, but these two name the pages 24
        // and 50.
        QCOMPARE(THelpKey::TopicOf(print.RChBoxEndfassung), 24);
        QCOMPARE(THelpKey::TopicOf(print.BtnStellung), 50);
        TPrinterCorrectionDlg calibration(nullptr, window.Fake, window.IniName(), {});
        QCOMPARE(THelpKey::TopicOf(calibration.IntEdit_W), 50);
        TVersandDlg versand(window);
        QCOMPARE(THelpKey::TopicOf(versand.Memo), 24);
        QCOMPARE(THelpKey::TopicOf(versand.BttnDruck), 24);
        TStartDialog start(nullptr, window.Fake, window.IniName());
        // The start dialog's help button falls back to topic 1, the same value as a widget without
        // context.
        QCOMPARE(THelpKey::TopicOf(start.BtnHelp), 1);
    }

    void f1OpensTheTopicOfTheFocusedWidget()
    {
        TFakeSketchWindow window;
        // From here on, F1 goes to window.Fake, which appends each requested topic to HelpTopics.
        THelpKey::Install(window.Fake);
        TVersandDlg versand(window);
        versand.show();
        versand.BttnAbbr->setFocus();
        // The key goes to the cancel button, so the topic 24 comes from the dialog around it.
        QTest::keyClick(versand.BttnAbbr, Qt::Key_F1);
        TPrinterCorrectionDlg calibration(nullptr, window.Fake, window.IniName(),
                                          {QStringLiteral("Drucker A")});
        calibration.show();
        QTest::keyClick(calibration.IntEdit_X, Qt::Key_F1);
        QLineEdit plain;
        plain.show();
        // The plain line edit has no context, so this press records topic 1.
        QTest::keyClick(&plain, Qt::Key_F1);
        // Only F1 itself: other keys and F1 with a modifier go their usual way.
        QTest::keyClick(&plain, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(&plain, Qt::Key_A);
        // Three presses were recorded in order: 24, 50 and 1. The "a" in the edit shows that the
        // plain A key reached the widget and was not taken by the help key.
        QCOMPARE(window.Fake.HelpTopics, (QList<int>{24, 50, 1}));
        QCOMPARE(plain.text(), QStringLiteral("a"));

        THelpKey::Uninstall();
        // After Uninstall, F1 is no longer caught, so the list keeps its three entries.
        QTest::keyClick(&plain, Qt::Key_F1);
        QCOMPARE(window.Fake.HelpTopics.size(), 3);
    }

    // F1 in the window opens the section of the page at hand; in the print dialog and the
    // about box their own sections.
    void f1OpensTheSectionOfTheWindowAtHand()
    {
        WindowTest::QuietSettings();
        WindowTest::TFixture f;
        TSkizze& w = f.Open();
        w.OpenSketchFile(f.CopySample(QStringLiteral("Antrag.ski")));
        THelpKey::Install(f.Dialogs);
        // Each index pairs a field with the page it lies on.
        const char* const fields[] = {"Edit0120", "Memo0900", "DecEditPersonal"};
        for (int page = 0; page < 3; ++page) {
            QWidget* control = w.Control(QString::fromLatin1(fields[page]));
            // The page is made current before the focus is set, because a control on a hidden page
            // cannot take the focus.
            w.PageControl1->setCurrentIndex(page);
            WindowTest::Focus(control);
            // The key goes to the widget that really holds the focus, which may be a child of the
            // named control.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        }
        QCOMPARE(f.Dialogs.HelpTopics,
                 (QList<int>{TDialogs::HelpPage1, TDialogs::HelpPage2, TDialogs::HelpPage3}));

        // Install is called again, this time pointing at window.Fake. Only the two presses below
        // are expected in that list.
        TFakeSketchWindow window;
        THelpKey::Install(window.Fake);
        TPrintMainDlg print(window);
        print.show();
        // The dialog must be exposed before setFocus, or the focus request may not take effect.
        QVERIFY(QTest::qWaitForWindowExposed(&print));
        print.BtnOk->setFocus();
        QTest::keyClick(print.BtnOk, Qt::Key_F1);
        // With no parent, the about box is a top-level window of its own.
        TAboutBox about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        about.BttnOK->setFocus();
        QTest::keyClick(about.BttnOK, Qt::Key_F1);
        QCOMPARE(window.Fake.HelpTopics, (QList<int>{TDialogs::HelpPrinting, TDialogs::HelpAbout}));
    }

    // A section's topic shows the page scrolled to the section's heading; the page's own topic
    // shows its top again.
    void sectionsScrollToTheirHeading_data()
    {
        // Each row pairs a topic with the exact text of its heading block.
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Seite 1") << int(TDialogs::HelpPage1) << "Seite 1: Basis-Daten";
        QTest::newRow("Seite 2") << int(TDialogs::HelpPage2) << "Seite 2: Projektbeschreibung";
        QTest::newRow("Seite 3") << int(TDialogs::HelpPage3) << "Seite 3: Finanzdaten und Partner";
        QTest::newRow("Drucken") << int(TDialogs::HelpPrinting) << "Pkt. 4. Drucken und Versand";
        QTest::newRow("Info") << int(TDialogs::HelpAbout) << "Programminformation";
    }

    void sectionsScrollToTheirHeading()
    {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        THelpViewer viewer;
        // The introduction is shown first and the viewer waits until it is exposed. The browser
        // then has a real viewport size before the section is shown.
        viewer.ShowTopic(TDialogs::HelpIntroduction);
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.ShowTopic(topic);
        QCOMPARE(viewer.CurrentTopic(), topic);
        QTextBrowser* browser = viewer.Browser();
        // Lets the pending layout and scrolling run before the scroll bar is read.
        QCoreApplication::processEvents();
        // Every section in the rows lies below the top of its page, so the view must have
        // scrolled.
        QVERIFY(browser->verticalScrollBar()->value() > 0);
        // The heading is in view: at the top, or lower where the page ends before.
        const QTextCursor found = browser->document()->find(heading);
        QVERIFY(!found.isNull());
        // Comparing the whole block text makes sure the first match is the heading itself, not a
        // mention of it in running text.
        QCOMPARE(found.block().text(), heading);
        // The cursor rectangle is in viewport coordinates, so it can be checked against the
        // viewport's own rectangle.
        const QRect at = browser->cursorRect(found);
        QVERIFY2(browser->viewport()->rect().contains(at),
                 qPrintable(
                     QStringLiteral("%1 of %2").arg(at.top()).arg(browser->viewport()->height())));
        // Below the scroll bar's maximum, the view was free to bring the heading to the top, so it
        // must be within 30 pixels of it. At the maximum, the end of the page limits the scroll
        // and the heading may sit lower.
        if (browser->verticalScrollBar()->value() < browser->verticalScrollBar()->maximum())
            QVERIFY(at.top() < 30);
        viewer.ShowTopic(TDialogs::HelpIntroduction);
        // Going back to the page's own topic resets the scroll bar to 0.
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
    }

    // Help asked for over a modal dialog belongs to the dialog, so that it can be used while
    // the dialog waits; Esc and Ctrl+W close it.
    void HelpOverAModalDialogBelongsToIt()
    {
        TQtDialogs dialogs;
        QDialog dialog;
        QWidget* owner = nullptr;
        bool closedByEsc = false;
        bool closedByCtrlW = false;
        // A zero-delay timer fires only once dialog.exec() has started its event loop, so ShowHelp
        // runs while the modal dialog is active. Tying the timer to &dialog drops the call if the
        // dialog is gone.
        QTimer::singleShot(0, &dialog, [&] {
            dialogs.ShowHelp(24);
            THelpViewer* help = dialogs.Help();
            // The owner is read inside the lambda, while the dialog is still modal.
            owner = help ? help->parentWidget() : nullptr;
            if (help) {
                help->activateWindow();
                QTest::keyClick(help->Browser(), Qt::Key_Escape);
                closedByEsc = !help->isVisible();
                // Help() is fetched again after this call rather than reusing the earlier pointer.
                dialogs.ShowHelp(24);
                QTest::keyClick(dialogs.Help()->Browser(), Qt::Key_W, Qt::ControlModifier);
                closedByCtrlW = !dialogs.Help()->isVisible();
            }
            // The reject ends exec() in every case. When no help viewer appeared, owner stays
            // nullptr and the comparison below fails.
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(owner, &dialog);
        QVERIFY(closedByEsc);
        QVERIFY(closedByCtrlW);
        // Without a modal dialog the help is a window of its own.
        dialogs.ShowHelp(1);
        // Once exec() has returned, no modal dialog is active, so the viewer has no parent.
        QCOMPARE(dialogs.Help()->parentWidget(), nullptr);
    }

    void pages_data()
    {
        // The title is the document title of the page that the browser shows.
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1
                           << QStringLiteral("Einführung in die Erstellung einer Projekt-Skizze");
        QTest::newRow("24") << 24 << QStringLiteral("Versand und Endfassung");
        QTest::newRow("50") << 50 << QStringLiteral("Druckereinstellung (Seiteneinstellung)");
    }

    void pages()
    {
        QFETCH(int, topic);
        QFETCH(QString, title);
        // Topic n maps to the resource file ":/help/topicN.html", for example 24 to
        // ":/help/topic24.html".
        QCOMPARE(THelpViewer::TopicSource(topic), QStringLiteral(":/help/topic%1.html").arg(topic));
        THelpViewer viewer;
        viewer.ShowTopic(topic);
        QCOMPARE(viewer.CurrentTopic(), topic);
        QCOMPARE(viewer.Browser()->documentTitle(), title);
        // Every link to another page leads to a page of the help.
        QFile file(THelpViewer::TopicSource(topic));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Captures relative links of the form topicN.html. Anchors and other hrefs are not
        // checked. The expression is static, so it is built once for all rows.
        static const QRegularExpression link(QStringLiteral(R"re(href="(topic\d+\.html)")re"));
        for (auto it = link.globalMatch(html); it.hasNext();)
            QVERIFY(QFile::exists(QStringLiteral(":/help/") + it.next().captured(1)));
        // More than 1500 characters of plain text keeps an empty or nearly empty page from
        // passing.
        QVERIFY(viewer.Browser()->toPlainText().size() > 1500);
        DialogCheck::Screenshot(&viewer, QStringLiteral("help-topic%1").arg(topic));
    }

    void introductionHasTheFourPoints()
    {
        THelpViewer viewer;
        viewer.ShowTopic(1);
        const QString text = viewer.Browser()->toPlainText();
        qsizetype at = 0;
        for (int point = 1; point <= 4; ++point) {
            // The search starts where the previous point was found, so "Pkt. 2." must come after
            // "Pkt. 1.", and so on.
            const qsizetype found = text.indexOf(QStringLiteral("Pkt. %1.").arg(point), at);
            // The failure message names the point number that was not found.
            QVERIFY2(found >= 0, qPrintable(QString::number(point)));
            at = found;
        }
        // An unknown topic shows the introduction.
        QCOMPARE(THelpViewer::TopicSource(99), QStringLiteral(":/help/topic1.html"));
    }
};

// Creates the application object and runs every private slot of HelpTest. The moc include is
// needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
