// What a new applicant meets first, under real keys and mouse clicks: numeric fields that
// select their number when entered from the keyboard, a paste that says what it left out, a
// file given at start that opens at once, read-only sketches in normal text, the check before
// the final version leading to the missing field, and the rules of the funding table saying
// what they changed.
#include "DateValue.h"
#include "LocaleNumber.h"
#include "PageFinanzdaten.h"
#include "PageProjektbeschreibung.h"
#include "VersandDlg.h"
#include "WindowFixture.h"
#include "ZelIni.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>

using namespace WindowTest;

namespace {

// Gives the sketch a two-year period, 2026 to 2027, in both the page-1 edits and the session's
// form, then rebuilds page 3's years, so the funding table has the columns the tests type into.
void SetPeriod(TSkizze& w)
{
    w.Page1()->EditStartDatum->SetDate(DateValue::FromDate(QDate(2026, 1, 1)));
    w.Page1()->EditEndDatum->SetDate(DateValue::FromDate(QDate(2027, 12, 31)));
    w.Session().Form().SetStartDate(w.Page1()->EditStartDatum->Date());
    w.Session().Form().SetEndDate(w.Page1()->EditEndDatum->Date());
    w.Page3()->RefreshYears();
}

} // namespace

class FirstUseTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // ---- a numeric field entered from the keyboard: typing replaces its number ----

    void NumericEntrySelects_data()
    {
        // Five keyboard ways of reaching the personnel field expect its whole number selected; a
        // mouse click expects no selection.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << "tab" << true;
        QTest::newRow("Shift+Tab") << "backtab" << true;
        QTest::newRow("accelerator of the label") << "label" << true;
        QTest::newRow("accelerator of the page") << "page" << true;
        QTest::newRow("back from a dialog") << "dialog" << true;
        QTest::newRow("mouse click") << "mouse" << false;
    }

    void NumericEntrySelects()
    {
        QFETCH(QString, way);
        QFETCH(bool, selected);
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w);
        TPageFinanzdaten* page = w.Page3();
        TDecEdit* personnel = page->DecEditPersonal;
        // These ways start on the finance tab (index 2); "page" starts on page 1, and the mouse
        // branch switches tabs itself.
        if (way == u"tab" || way == u"backtab" || way == u"label" || way == u"dialog") {
            w.PageControl1->setCurrentIndex(2);
            Settle();
        }
        // The focus is moved backwards from the material field, so the personnel field is expected
        // to come just before it in the tab order.
        if (way == u"tab") {
            Focus(page->EditOrt);
            page->DecEditSach->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(page->DecEditSach, Qt::Key_Backtab);
        } else if (way == u"backtab") {
            page->DecEditSach->setFocus(Qt::OtherFocusReason);
            Settle();
            QTest::keyClick(page->DecEditSach, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == u"label") {
            page->EditOrt->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(page->EditOrt, Qt::Key_A, Qt::AltModifier);
        } else if (way == u"page") {
            Focus(w.Page1()->Edit0120);
            QTest::keyClick(w.Page1()->Edit0120, Qt::Key_F, Qt::AltModifier);
        } else if (way == u"dialog") {
            personnel->setFocus(Qt::OtherFocusReason);
            Settle();
            personnel->deselect();
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
        } else {
            w.PageControl1->setCurrentIndex(2);
            Settle();
            // A click at (20, 5) places the cursor inside the text, so no selection is expected.
            QTest::mouseClick(personnel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        }
        Settle();
        QCOMPARE(QApplication::focusWidget(), personnel);
        // An empty field would count as selected here, since its selected text and its text would
        // both be empty.
        QCOMPARE(personnel->selectedText() == personnel->text(), selected);
        if (!selected)
            return;
        // The typed "185432,10" replaces the selected number; leaving the field formats it as
        // "185.432,10", and the saved Z_0824 reads as 185432.10.
        Type(personnel, QStringLiteral("185432,10"));
        QTest::keyClick(personnel, Qt::Key_Tab);
        QCOMPARE(personnel->text(), QStringLiteral("185.432,10"));
        const QString path = f.Path(QStringLiteral("Betrag.ski"));
        f.Dialogs.SaveAnswers = {path};
        QVERIFY(w.SaveSketch(true));
        QCOMPARE(StoredValue(path, "Z_0824").toDouble(), 185432.10);
    }

    // ---- a paste says what it left out ----

    void PasteSaysWhatItLeftOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("said"); // empty: the hint stays
        // First row traced: "a≥b→" + 2000 x + "yyy" is 2007 signs; dropping ≥ and → leaves 2005,
        // which is 5 over the limit of 2000, so "ab" + 1998 x is kept and both counts are
        // reported.
        const QString x2000(2000, u'x');
        QTest::newRow("short description: too long and two signs")
            << "Memo0900" << QByteArray("Z_0900") << QStringLiteral("a≥b→") + x2000 + "yyy"
            << QStringLiteral("ab") + x2000.left(1998)
            << QStringLiteral("5 Zeichen passten nicht in das Feld (höchstens 2000 Zeichen); "
                              "2 Zeichen (≥ →) sind im Formular nicht möglich");
        QTest::newRow("town: too long")
            << "Edit160a" << QByteArray("Z_0160a") << QString(35, u'o') << QString(30, u'o')
            << QStringLiteral("5 Zeichen passten nicht in das Feld (höchstens 30 Zeichen)");
        // The arrow is dropped and the spaces around it stay, giving two spaces; the street stays
        // within its limit, so only the sign is reported.
        QTest::newRow("street: one sign, counted after the limit")
            << "Edit0120" << QByteArray("Z_0120") << QStringLiteral("Hauptstraße → 5")
            << QStringLiteral("Hauptstraße  5")
            << QStringLiteral("1 Zeichen (→) ist im Formular nicht möglich");
        // Only the first line is kept; the trailing line break adds no line, so one further line
        // is reported.
        QTest::newRow("street: two lines")
            << "Edit0120" << QByteArray("Z_0120") << QStringLiteral("Am Markt 1\n53111 Bonn\n")
            << QStringLiteral("Am Markt 1")
            << QStringLiteral("Das Feld nimmt nur eine Zeile: 1 weitere Zeile wurde nicht "
                              "übernommen");
        // Of "Bonn", an empty line, "zwei" and "drei", only the two lines with text are counted as
        // left out.
        QTest::newRow("town: three lines, one of them empty")
            << "Edit160a" << QByteArray("Z_0160a") << QStringLiteral("Bonn\r\n\r\nzwei\r\ndrei")
            << QStringLiteral("Bonn")
            << QStringLiteral("Das Feld nimmt nur eine Zeile: 2 weitere Zeilen wurden nicht "
                              "übernommen");
        // An empty message means the status bar must still show the caption it had before the
        // paste.
        QTest::newRow("all taken")
            << "Edit0120" << QByteArray("Z_0120") << QStringLiteral("Am Markt 1")
            << QStringLiteral("Am Markt 1") << QString();
    }

    void PasteSaysWhatItLeftOut()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, stored);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, said);
        TFixture f;
        TSkizze& w = f.Open();
        QWidget* field = w.Control(control);
        // A field hidden on another tab is made reachable by filling the dates and selecting its
        // tab: 1 when Page2 holds it, else 0.
        if (field->window() != &w || !field->isVisible()) {
            w.Page1()->EditStartDatum->SetDate(DateValue::FromDate(QDate(2026, 1, 1)));
            w.Page1()->EditEndDatum->SetDate(DateValue::FromDate(QDate(2026, 12, 31)));
            w.PageControl1->setCurrentIndex(w.Page2()->isAncestorOf(field) ? 1 : 0);
            Settle();
        }
        Focus(field);
        // Taken before the paste, for the rows that expect no message.
        const QString hint = w.StatusBar->Caption();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        Settle();
        QCOMPARE(w.StatusBar->Caption(), said.isEmpty() ? hint : said);
        const QString path = f.Path(QStringLiteral("Eingefuegt.ski"));
        f.Dialogs.SaveAnswers = {path};
        QVERIFY(w.SaveSketch(true));
        // The stored bytes are read as Latin-1, so the "ß" of the street row must be stored as one
        // Latin-1 byte.
        QCOMPARE(QString::fromLatin1(StoredValue(path, stored)), kept);
    }

    // ---- a file given at start opens at once ----

    void StartFileOpensAtOnce()
    {
        TFixture f;
        const QString path = f.CopySample();
        // Both greeting dialogs are switched on, yet with a file given at start only the opening
        // notice runs and the file is open afterwards.
        TZelIniFile ini(IniName());
        ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey, true);
        ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, true);
        // One script that accepts whatever dialog runs; AllUsed then confirms it was used and no
        // other script was left.
        f.Dialogs.ExecScripts = {[](QDialog&) { return int(QDialog::Accepted); }};
        TSkizze& w = f.Open({path});
        QCOMPARE(f.Dialogs.Executed, QStringList{QStringLiteral("TEroffnungDlg")});
        QCOMPARE(w.FileName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(w.Startfensteranzeigen->isChecked());
        QVERIFY(f.Dialogs.AllUsed());
    }

    void StartDialogOnRequest()
    {
        TFixture f;
        // While the menu item runs, the current folder is the fixture folder holding a copy under
        // the sample's name; the old folder is restored afterwards.
        f.CopySample(TSkizze::SampleName);
        const QString folder = QDir::currentPath();
        QDir::setCurrent(f.Dir.path());
        TSkizze& w = f.Open();
        QVERIFY(!w.Startfensteranzeigen->isChecked());
        f.Dialogs.MessageAnswers = {TDlgResult::Yes};
        // The question is answered Yes, and the start dialog returns Yes, the result of its sample
        // button, so the sample is shown and is not editable.
        f.Dialogs.ExecScripts = {[](QDialog&) { return int(TDlgResult::Yes); }};
        // Through the menu with keys: Alt+H, then the item's accelerator S.
        QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
        QMenu* help = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(help);
        QTest::keyClick(help, Qt::Key_S);
        Settle();
        QDir::setCurrent(folder);
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{TSkizze::ShowStartDialogNow});
        QCOMPARE(f.Dialogs.Executed, QStringList{QStringLiteral("TStartDialog")});
        QVERIFY(w.Startfensteranzeigen->isChecked());
        QVERIFY(w.FileName().endsWith(TSkizze::SampleName));
        QVERIFY(!w.Editable());
        QVERIFY(f.Dialogs.AllUsed());
    }

    // ---- a read-only sketch is readable ----

    void ReadOnlyIsReadable()
    {
        TFixture f;
        const QString path = f.CopySample();
        // Only the owner may read the copy, so the window opens it without editing.
        QFile::setPermissions(path, QFile::ReadOwner);
        TSkizze& w = f.Open({path});
        QVERIFY(!w.Editable());
        TZelLineEdit* street = w.Page1()->Edit0120;
        QVERIFY(street->isEnabled());
        QVERIFY(street->isReadOnly());
        // The combo box's disabled text colour equals its active one, so read-only fields are not
        // greyed.
        QVERIFY(w.Page1()->CmbPT->palette().color(QPalette::Disabled, QPalette::ButtonText) ==
                w.Page1()->CmbPT->palette().color(QPalette::Active, QPalette::ButtonText));
        // The fields keep their Tab order and take no key.
        Focus(street);
        const QString before = street->text();
        QTest::keyClick(street, Qt::Key_Tab);
        // Tab still moves on to Edit0130; the keys typed there change nothing and leave the sketch
        // unmodified.
        QCOMPARE(QApplication::focusWidget(), w.Page1()->Edit0130);
        QTest::keyClick(w.Page1()->Edit0130, Qt::Key_X);
        QTest::keyClick(w.Page1()->Edit0130, Qt::Key_Backspace);
        QCOMPARE(street->text(), before);
        QVERIFY(!w.Modified());
        // The material costs show the display form, the e-mail address its start.
        w.PageControl1->setCurrentIndex(2);
        Settle();
        TDecEdit* material = w.Page3()->DecEditSach;
        QVERIFY(material->isReadOnly());
        QCOMPARE(material->text(), LocaleNumber::Format(w.Form().Material, 2, true));
        // The cursor at 0 keeps the start of the e-mail address in view.
        QCOMPARE(w.Page1()->EditMail->cursorPosition(), 0);
    }

    // ---- the check before the final version leads to the field ----

    void CheckLeadsToTheField_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Felder korrigieren") << false;
        QTest::newRow("double-click on the second line") << true;
    }

    void CheckLeadsToTheField()
    {
        QFETCH(bool, doubleClick);
        TFixture f;
        const QString path = f.CopySample();
        TSkizze& w = f.Open({path});
        QVERIFY(w.Editable());
        // Three gaps are made: the phone on page 1 and the town on page 3 are emptied, and the
        // mail is given a valid address so it is not listed.
        Retype(w.Page1()->Edit0270, QString());
        Retype(w.Page1()->EditMail, QStringLiteral("a@b.de"));
        w.PageControl1->setCurrentIndex(2);
        Settle();
        Retype(w.Page3()->EditOrt, QString());
        QVERIFY(w.SaveSketch(false));
        // Focus starts elsewhere, so the check itself must move it to the missing field.
        Focus(w.Page3()->DecEditPersonal);
        QString shown;
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        f.Dialogs.ExecScripts = {[&](QDialog& dialog) {
            auto& check = static_cast<TVersandDlg&>(dialog);
            dialog.show();
            // A short wait lets the shown dialog handle its events before its text is read and
            // clicked.
            QTest::qWait(10);
            shown = check.Memo->toPlainText();
            if (doubleClick) {
                // Block 0 is the heading, block 1 the phone line and block 2 the town line, the
                // second missing field.
                const QTextBlock line = check.Memo->document()->findBlockByNumber(2);
                const QRect box = check.Memo->cursorRect(QTextCursor(line));
                QTest::mouseDClick(check.Memo->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   box.center());
            } else {
                QTest::mouseClick(check.BttnAbbr, Qt::LeftButton);
            }
            // The dialog's own result, set by the click, is what CreateFinalVersion receives.
            return dialog.result();
        }};
        w.CreateFinalVersion();
        Settle();
        QVERIFY(!w.FinalVersion());
        QCOMPARE(shown, TVersandDlg::RequiredHeading +
                            QStringLiteral("\n  Basis-Daten : 0270\tTelefon (mit Vorwahl-Nr.)"
                                           "\n  Finanzdaten und Partner : Ort\n "));
        QWidget* expected =
            doubleClick ? static_cast<QWidget*>(w.Page3()->EditOrt) : w.Page1()->Edit0270;
        // The window's focus field, which has the focus as soon as the window is active.
        QCOMPARE(w.focusWidget(), expected);
        // Double-clicking the town line leads to the finance tab; the button leads to the first
        // missing field, the phone on tab 0.
        QCOMPARE(w.PageControl1->currentIndex(), doubleClick ? 2 : 0);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // ---- the rules of the funding table say what they changed ----

    void RulesSayWhatTheyChanged()
    {
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w);
        w.PageControl1->setCurrentIndex(2);
        Settle();
        TPageFinanzdaten* page = w.Page3();
        Retype(page->DecEditPersonal, QStringLiteral("20000"));
        QTest::keyClick(page->DecEditPersonal, Qt::Key_Tab);
        Settle();
        // Quota entered (the default): 100 % funds 20.000,00; 2026 takes 15.000, 2027 the rest.
        TypeCell(page->FinanzGrid, TSketchForm::ColQuota, 1, QStringLiteral("100"));
        TypeCell(page->ZuwendungGrid, 0, 1, QStringLiteral("15000"));
        // 20.000 minus the 15.000 of 2026 leaves 5.000, so the 6.000 asked for 2027 is cut to
        // 5.000 and the caption says so.
        TypeCell(page->ZuwendungGrid, 1, 1, QStringLiteral("6000"));
        Settle();
        QCOMPARE(w.StatusBar->Caption(),
                 QStringLiteral("Für 2027 wurden 5.000,00 statt 6.000,00 übernommen, weil von "
                                "den Fördermitteln (20.000,00) nicht mehr übrig ist."));
        // Lowering the funding below the years' sum empties them.
        Retype(page->DecEditPersonal, QStringLiteral("10000"));
        QTest::keyClick(page->DecEditPersonal, Qt::Key_Tab);
        Settle();
        QCOMPARE(w.StatusBar->Caption(),
                 QStringLiteral("Die Verteilung der Fördermittel auf die Jahre wurde geleert, "
                                "weil ihre Summe die Fördermittel von 10.000,00 übersteigt."));
        const QString path = f.Path(QStringLiteral("Jahre.ski"));
        f.Dialogs.SaveAnswers = {path};
        QVERIFY(w.SaveSketch(true));
        // The saved form keeps the emptied years: joined, they give an empty text.
        QCOMPARE(w.Form().YearAmounts.join(QString()), QString());
    }
};

QTEST_MAIN(FirstUseTest)
#include "FirstUseTest.moc"
