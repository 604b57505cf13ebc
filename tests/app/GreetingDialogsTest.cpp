// The start dialog, the opening notice and the about box: captions, sizes, results, the check
// boxes written at once, the links and printing the notice.
#include "AboutBox.h"
#include "DialogCheck.h"
#include "EroffnungDlg.h"
#include "FakeSketchWindow.h"
#include "HelpKey.h"
#include "PdfCheck.h"
#include "StartDialog.h"
#include "ZelIni.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// The settings file the checks read, in the fake window's default program folder.
const QString IniName = QStringLiteral("/opt/ovix/ovix_skz.ini");

// Reads with a default of true, so a key never written counts as true.
bool Stored(const QString& key)
{
    return TZelIniFile(IniName).ReadBool(TZelIniFile::Section, key, true);
}

// A key that was written reads the same with either default; a missing one gives true and false,
// so this is true only for a stored key.
bool StoredAtAll(const QString& key)
{
    TZelIniFile ini(IniName);
    return ini.ReadBool(TZelIniFile::Section, key, true) ==
           ini.ReadBool(TZelIniFile::Section, key, false);
}

// Clicks near the left edge at mid-height of the check box.
void ClickBox(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// On failure QVERIFY2 returns from this helper with all problems joined by "; ", so no screenshot
// is taken; the calling test is still marked failed.
void ExpectLayout(QWidget* dlg, const QString& name)
{
    const QStringList problems = DialogCheck::LayoutProblems(dlg);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    DialogCheck::Screenshot(dlg, name);
}

} // namespace

class GreetingDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogCheck::GermanSetup(); }
    // Settings are cleared before each test, so StoredAtAll starts out false for both keys.
    void init() { DialogCheck::ClearSettings(); }

    // ---- start dialog ----

    void startDialogControls()
    {
        TFakeDialogs dialogs;
        TStartDialog dlg(nullptr, dialogs, IniName);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Startfenster"));
        QCOMPARE(dlg.size(), QSize(363, 260));
        QCOMPARE(dlg.font().pixelSize(), 12);
        // The version itself is compared with CMakeLists.txt in tests/package/VersionTest.cpp.
        QCOMPARE(dlg.ProductName->text(), QStringLiteral("ovix-Skizze   Version " OVIX_VERSION));
        QVERIFY(dlg.ProductName->font().bold());
        QVERIFY(dlg.Label3->font().bold());
        QCOMPARE(dlg.Label3->text().count(u'\n'), 1);
        QCOMPARE(dlg.ProgramIcon->size(), QSize(32, 32));
        QVERIFY(!dlg.ProgramIcon->pixmap().isNull());
        QCOMPARE(dlg.BttnOK->text(),
                 QStringLiteral("Ein&führung in die Erstellung einer Projekt-Skizze"));
        QCOMPARE(dlg.BtnHelp->text(), QStringLiteral("Anzeige einer &Musterskizze"));
        QCOMPARE(dlg.BtnDirectAntrag->text(), QStringLiteral("Skizze &direkt ausfüllen"));
        QCOMPARE(dlg.ChkBoxShow->text(), QStringLiteral("&Beim nächsten Start wieder anzeigen"));
        QVERIFY(dlg.ChkBoxShow->isChecked());
        QVERIFY(dlg.BttnOK->isDefault());
        // The three buttons share one size.
        for (QPushButton* b : {dlg.BttnOK, dlg.BtnHelp, dlg.BtnDirectAntrag})
            QCOMPARE(b->size(), QSize(315, 27));
        // Stacked from top to bottom.
        QVERIFY(dlg.ProductName->y() < dlg.BttnOK->y());
        QVERIFY(dlg.BttnOK->geometry().bottom() < dlg.BtnHelp->y());
        QVERIFY(dlg.BtnHelp->geometry().bottom() < dlg.BtnDirectAntrag->y());
        QVERIFY(dlg.BtnDirectAntrag->geometry().bottom() < dlg.ChkBoxShow->y());
        dlg.show();
        ExpectLayout(&dlg, QStringLiteral("StartDialog"));
    }

    void startDialogResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // Each button ends the dialog with its own result: 7, 6 and 1, named No, Yes and OK in the
        // rows.
        QTest::newRow("Einführung: No") << QStringLiteral("BttnOK") << 7;
        QTest::newRow("Musterskizze: Yes") << QStringLiteral("BtnHelp") << 6;
        QTest::newRow("direkt ausfüllen: OK") << QStringLiteral("BtnDirectAntrag") << 1;
    }

    void startDialogResults()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TFakeDialogs dialogs;
        TStartDialog dlg(nullptr, dialogs, IniName);
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), result);
        // Closing writes nothing.
        QVERIFY(!StoredAtAll(TZelIniFile::ShowStartDialogKey));
    }

    void startDialogCloseBoxIsCancel()
    {
        TFakeDialogs dialogs;
        TStartDialog dlg(nullptr, dialogs, IniName);
        dlg.show();
        QVERIFY(dlg.close());
        // The close box gives 2, and so does Escape after the dialog is shown again.
        QCOMPARE(dlg.result(), 2);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), 2);
    }

    void startDialogCheckBoxWritesAtOnce()
    {
        TFakeDialogs dialogs;
        TStartDialog dlg(nullptr, dialogs, IniName);
        dlg.show();
        // A click unchecks the box and writes false at once, before the dialog closes.
        ClickBox(dlg.ChkBoxShow);
        QVERIFY(!dlg.ChkBoxShow->isChecked());
        QVERIFY(StoredAtAll(TZelIniFile::ShowStartDialogKey));
        QVERIFY(!Stored(TZelIniFile::ShowStartDialogKey));
        // The last of several clicks counts.
        ClickBox(dlg.ChkBoxShow);
        QVERIFY(Stored(TZelIniFile::ShowStartDialogKey));
        ClickBox(dlg.ChkBoxShow);
        QVERIFY(!Stored(TZelIniFile::ShowStartDialogKey));
        QTest::mouseClick(dlg.BtnDirectAntrag, Qt::LeftButton);
        QCOMPARE(dlg.result(), 1);
        // Closing with a button keeps the last value written and does not write it again.
        QVERIFY(!Stored(TZelIniFile::ShowStartDialogKey));
        // The other greeting dialog's key is left alone.
        QVERIFY(!StoredAtAll(TZelIniFile::ShowEroffnungDialogKey));
    }

    // ---- opening notice ----

    void openingNoticeControls()
    {
        TFakeSketchWindow window;
        TEroffnungDlg dlg(window);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Eröffnungsfenster"));
        QCOMPARE(dlg.size(), QSize(531, 514));
        QCOMPARE(dlg.ScrollBox->size(), QSize(503, 423));
        QCOMPARE(dlg.BttnOK->text(), QStringLiteral("&OK"));
        QCOMPARE(dlg.BttnDrucken->text(), QStringLiteral("Hinweise &drucken"));
        QCOMPARE(dlg.ChkBoxShow->text(), QStringLiteral("&Beim nächsten Start wieder anzeigen"));
        QVERIFY(dlg.ChkBoxShow->isChecked());
        // Notice above the buttons, the check box at the bottom.
        QVERIFY(dlg.ScrollBox->geometry().bottom() < dlg.BttnOK->y());
        QVERIFY(dlg.BttnOK->geometry().bottom() < dlg.ChkBoxShow->y());
        // The links: navy, bold, underlined; the hand pointer on the first two only.
        for (QLabel* link : {dlg.LabelWWW, dlg.LabelWWW1, dlg.Label31}) {
            QVERIFY(link->font().bold());
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QVERIFY(link->text().contains(QStringLiteral(".example")));
        }
        QCOMPARE(dlg.LabelWWW->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(dlg.LabelWWW1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(dlg.Label31->cursor().shape(), Qt::ArrowCursor);
        // The notice's text, in its order.
        QString text;
        // The labels' texts are joined in the order findChildren returns them, one line per label.
        for (const QLabel* label : dlg.ScrollBox->widget()->findChildren<QLabel*>())
            text += label->text() + u'\n';
        QStringList order = {
            QStringLiteral("Wichtige Hinweise für das Einreichen von Projektskizzen"),
            QStringLiteral("(ZKTA)"),
            QStringLiteral("<u>deutscher Sprache</u>"),
            QStringLiteral("<b>Startfenster</b>"),
            QStringLiteral("(Pkt. 1. bis 4.)"),
            QStringLiteral("<b>Pkt. 1. und 2.</b>"),
            QStringLiteral("„Anzeige einer Musterskizze“ und „Skizze direkt ausfüllen“"),
            QStringLiteral("Taste F1"),
            QStringLiteral("<b>vollständige Projekt-Skizze</b>"),
            QStringLiteral("<b>(Endfassung mit Kennung)</b>"),
            QStringLiteral("Quellcode.ski im Dateinamen nicht umbenennen"),
            QStringLiteral("<b>Projektbeschreibung.</b>"),
            QStringLiteral("Stellen einholen:"),
            QStringLiteral("<b>Projektträger-Adressen</b> des ZKTA siehe:"),
            TEroffnungDlg::AgencyAddresses,
            TEroffnungDlg::FundingDatabase,
            QStringLiteral("oder"),
            QStringLiteral("<b>Förderberatung</b> des Bundes:"),
            TEroffnungDlg::FundingAdvice,
            TEroffnungDlg::AdvicePhone,
        };
        // Each part must be found after the end of the one before it, so parts out of order fail
        // with the missing part's text.
        qsizetype at = 0;
        for (const QString& part : order) {
            const qsizetype found = text.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part));
            at = found + part.size();
        }
        dlg.show();
        ExpectLayout(&dlg, QStringLiteral("EroffnungDlg"));
        // Every line of the notice can be reached: the notice scrolls.
        QVERIFY(dlg.ScrollBox->widget()->height() > dlg.ScrollBox->viewport()->height());
        dlg.ScrollBox->ensureWidgetVisible(dlg.Label31);
        QVERIFY(dlg.Label31->visibleRegion().boundingRect().size() == dlg.Label31->size());
        DialogCheck::Screenshot(&dlg, QStringLiteral("EroffnungDlg-links"));
    }

    void openingNoticeClosesWithOk()
    {
        TFakeSketchWindow window;
        TEroffnungDlg dlg(window);
        dlg.show();
        QTest::mouseClick(dlg.BttnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        dlg.show();
        QVERIFY(dlg.close());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!StoredAtAll(TZelIniFile::ShowEroffnungDialogKey));
    }

    void openingNoticeCheckBoxWritesAtOnce()
    {
        TFakeSketchWindow window;
        TEroffnungDlg dlg(window);
        dlg.show();
        ClickBox(dlg.ChkBoxShow);
        QVERIFY(StoredAtAll(TZelIniFile::ShowEroffnungDialogKey));
        QVERIFY(!Stored(TZelIniFile::ShowEroffnungDialogKey));
        ClickBox(dlg.ChkBoxShow);
        QVERIFY(Stored(TZelIniFile::ShowEroffnungDialogKey));
        QVERIFY(!StoredAtAll(TZelIniFile::ShowStartDialogKey));
    }

    void linksOpenTheirAddresses()
    {
        TFakeSketchWindow window;
        TEroffnungDlg dlg(window);
        dlg.show();
        // The third link opens too, although its pointer is not the hand.
        for (QLabel* link : {dlg.LabelWWW, dlg.LabelWWW1, dlg.Label31})
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
        // The fake records each address opened, in the order of the clicks, and opening one leaves
        // the dialog open.
        QCOMPARE(window.Fake.Urls, (QList<QUrl>{QUrl(TEroffnungDlg::AgencyAddresses),
                                                QUrl(TEroffnungDlg::FundingDatabase),
                                                QUrl(TEroffnungDlg::FundingAdvice)}));
        QVERIFY(dlg.isVisible());
    }

    void printTheNotice()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        QTemporaryDir dir;
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = dir.filePath(QStringLiteral("hinweis.pdf"));
        // The first printer answer is empty, which cancels; the second gives the PDF path.
        window.Fake.PrinterAnswers = {QString(), pdf};
        TEroffnungDlg dlg(window);
        dlg.show();
        // Cancelled first: nothing printed, the dialog stays open.
        QTest::mouseClick(dlg.BttnDrucken, Qt::LeftButton);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(dlg.isVisible());
        QTest::mouseClick(dlg.BttnDrucken, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        QVERIFY(window.Fake.AllUsed());
        const QStringList pages = PdfCheck::PageTexts(pdf);
        // The whole notice fits on one page.
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("Wichtige Hinweise für das Einreichen von "
                                                 "Projektskizzen")));
        QVERIFY(pages[0].contains(QStringLiteral("Stellen einholen")));
    }

    // What "Hinweise drucken" puts on paper is the text the notice shows, word for word.
    void printedNoticeIsTheShownText()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        QTemporaryDir dir;
        TFakeSketchWindow window;
        const QString pdf = dir.filePath(QStringLiteral("hinweis.pdf"));
        window.Fake.PrinterAnswers = {pdf};
        TEroffnungDlg dlg(window);
        dlg.show();
        QTest::mouseClick(dlg.BttnDrucken, Qt::LeftButton);
        QCOMPARE(PdfCheck::Pages(pdf), 1);
        QStringList printed; // the words as drawn, in their order
        for (const PdfCheck::TWord& word : PdfCheck::Words(pdf))
            printed.append(word.text);
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QStringList shown;
        for (const QLabel* label : dlg.ScrollBox->widget()->findChildren<QLabel*>()) {
            QTextDocument document;
            document.setHtml(label->text());
            // Each label's HTML is turned into plain text and split at runs of white space, so
            // tags and line breaks do not count as words.
            shown += document.toPlainText().split(blanks, Qt::SkipEmptyParts);
        }
        // A word divided at the end of a printed line is one word on the screen.
        const auto joined = [](const QStringList& words) {
            QStringList whole;
            bool open = false;
            for (const QString& word : words) {
                if (open)
                    whole.last() += word;
                else
                    whole.append(word);
                open = word.endsWith(u'-') && word.size() > 1;
            }
            return whole;
        };
        QCOMPARE(joined(shown), joined(printed));
        // Four ministries, and the links of the window on paper too.
        QVERIFY(printed.contains(QStringLiteral("(ZKTA)")));
        QVERIFY(printed.contains(TEroffnungDlg::AgencyAddresses));
        QVERIFY(printed.contains(TEroffnungDlg::FundingAdvice));
    }

    // ---- about box ----

    void aboutBox()
    {
        TAboutBox dlg(nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Info"));
        // Fixed size, with the product name and the second label drawn inside the bevel.
        QCOMPARE(dlg.size(), QSize(310, 133));
        QCOMPARE(dlg.ProductName->text(), QStringLiteral("ovix-Skizze   Version " OVIX_VERSION
                                                         " (" OVIX_RELEASE_DATE_DE ")"));
        QVERIFY(dlg.ProductName->font().bold());
        QVERIFY(dlg.Label3->font().bold());
        QCOMPARE(dlg.Label3->text().count(u'\n'), 1);
        QCOMPARE(dlg.ProgramIcon->size(), QSize(32, 32));
        QVERIFY(dlg.Bevel1->geometry().contains(dlg.ProductName->geometry()));
        QVERIFY(dlg.Bevel1->geometry().contains(dlg.Label3->geometry()));
        QCOMPARE(dlg.BttnOK->text(), QStringLiteral("OK"));
        QVERIFY(dlg.BttnOK->isDefault());
        dlg.show();
        ExpectLayout(&dlg, QStringLiteral("AboutBox"));
        // OK accepts the about box.
        QTest::mouseClick(dlg.BttnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(GreetingDialogsTest)
#include "GreetingDialogsTest.moc"
