// The completeness check before the final version: the two lists in their order, the memo,
// the buttons, and printing the hints.
#include "VersandDlg.h"
#include "DialogCheck.h"
#include "FakeSketchWindow.h"
#include "HelpKey.h"
#include "PdfCheck.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each enumerator names one form field that Empty can clear; the rows of eachField_data pass them
// as plain int, and a value outside the enum makes Empty leave the form unchanged, because its
// switch has no default.
enum Field
{
    Agency,
    Start,
    End,
    Topic,
    Institution,
    Street,
    PostBox,
    Postcode,
    Town,
    LeaderName,
    LeaderFirstName,
    Phone,
    CallTitle,
    JointTitle,
    Description,
    Place,
    SignDate,
};

// Clears exactly one field: text fields become empty strings and the three dates become 0, which
// the checks below count as missing just like an empty text.
void Empty(TSketchForm& form, int field)
{
    switch (field) {
    case Agency:
        form.Agency.clear();
        break;
    case Start:
        form.StartDate = 0;
        break;
    case End:
        form.EndDate = 0;
        break;
    case Topic:
        form.Topic.clear();
        break;
    case Institution:
        form.Institution.clear();
        break;
    case Street:
        form.Street.clear();
        break;
    case PostBox:
        form.PostBox.clear();
        break;
    case Postcode:
        form.Postcode.clear();
        break;
    case Town:
        form.Town.clear();
        break;
    case LeaderName:
        form.LeaderName.clear();
        break;
    case LeaderFirstName:
        form.LeaderFirstName.clear();
        break;
    case Phone:
        form.Phone.clear();
        break;
    case CallTitle:
        form.CallTitle.clear();
        break;
    case JointTitle:
        form.JointTitle.clear();
        break;
    case Description:
        form.Description.clear();
        break;
    case Place:
        form.Place.clear();
        break;
    case SignDate:
        form.SignDate = 0;
        break;
    }
}

// The next widget that Tab reaches from w.
QWidget* NextTabStop(QWidget* w)
{
    // Walks the focus chain from w until it wraps back to w. A widget counts only if it takes Tab
    // focus, is enabled, would be visible within w's window, and does not carry one of the "qt_"
    // object names Qt gives its own helper children such as scroll area parts.
    for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(w->window()) && !next->objectName().startsWith(QStringLiteral("qt_")))
            return next;
    }
    // No other widget qualified, so w itself comes back; a comparison against another widget then
    // fails instead of reading a null pointer.
    return w;
}

} // namespace

// Every slot builds its own TFakeSketchWindow and dialog, so no form state carries over from one
// test to the next.
class VersandDlgTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test slot runs.
    void initTestCase() { DialogCheck::GermanSetup(); }

    // The sample has every field filled: the table reports nothing, CheckFields returns true, the
    // memo stays empty and the continue button is enabled.
    void completeSketchMissesNothing()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        QVERIFY(TFieldTable::MissingFields(window.Form()).Empty());
        TVersandDlg dlg(window);
        QVERIFY(dlg.CheckFields());
        QVERIFY(dlg.Memo->toPlainText().isEmpty());
        QVERIFY(dlg.BttnWeiter->isEnabled());
    }

    // Each row gives the field to empty, the exact check line expected for it, and whether it is
    // required; post box is the only row that passes false.
    void eachField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("required");
        auto row = [](const char* name, int field, const char* line, bool required = true) {
            QTest::newRow(name) << field << QString::fromUtf8(line) << required;
        };
        row("agency", Agency, "  Basis-Daten : 0001");
        row("start date", Start, "  Basis-Daten : vom");
        row("end date", End, "  Basis-Daten : bis");
        row("topic", Topic, "  Basis-Daten : 0100");
        row("institution", Institution, "  Basis-Daten : 0110");
        row("street", Street, "  Basis-Daten : 0120");
        row("post box", PostBox, "  Basis-Daten : 0130", false);
        row("postcode", Postcode, "  Basis-Daten : 0150");
        row("town", Town, "  Basis-Daten : 0160");
        row("leader's name", LeaderName, "  Basis-Daten : 0260 Name");
        row("leader's first name", LeaderFirstName, "  Basis-Daten : 0260 Vorname");
        row("telephone", Phone, "  Basis-Daten : 0270");
        row("announcement", CallTitle, "  Projektbeschreibung : Bezeichnung der Bekanntmachung");
        row("joint project", JointTitle,
            "  Projektbeschreibung : Bezeichnung des Verbund-/Leit-Projektes");
        row("description", Description, "  Projektbeschreibung : Kurzbeschreibung ");
        row("place", Place, "  Finanzdaten und Partner : Ort");
        row("date", SignDate, "  Finanzdaten und Partner : Datum");
    }

    void eachField()
    {
        QFETCH(int, field);
        QFETCH(QString, line);
        QFETCH(bool, required);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // Both choices must be "1" in the sample, because only then are the call and joint titles
        // checked (see choicesOtherThanOneCheckNoTitle); otherwise those two rows would find no
        // line.
        QCOMPARE(window.SketchForm.CallChoice, QStringLiteral("1"));
        QCOMPARE(window.SketchForm.JointChoice, QStringLiteral("1"));
        Empty(window.SketchForm, field);
        const TMissingFields missing = TFieldTable::MissingFields(window.Form());
        // One emptied field yields exactly one line in exactly one list, e.g. emptying PostBox
        // gives required {} and recommended {"  Basis-Daten : 0130"}.
        QCOMPARE(missing.required, required ? QStringList{line} : QStringList());
        QCOMPARE(missing.recommended, required ? QStringList() : QStringList{line});

        TVersandDlg dlg(window);
        QVERIFY(!dlg.CheckFields());
        // A missing required field disables the continue button; a missing recommended one leaves
        // it enabled.
        QCOMPARE(dlg.BttnWeiter->isEnabled(), !required);
        const QString heading =
            required ? TVersandDlg::RequiredHeading : TVersandDlg::RecommendedHeading;
        // For a required field the text ends in "\n ", the blank separator line; e.g. Street gives
        // RequiredHeading + "\n  Basis-Daten : 0120\n ". A recommended list has no such tail.
        QString memo = heading + u'\n' + line;
        if (required)
            memo += QStringLiteral("\n ");
        QCOMPARE(dlg.ListText(), memo);
        // On screen the line names its field beside it.
        const TField* named = TFieldTable::ByCheckLine(line);
        QVERIFY(named);
        QVERIFY(dlg.Memo->toPlainText().contains(line));
        // (unless the line names it already)
        QVERIFY(dlg.Memo->toPlainText().contains(named->Title()) ||
                named->Title().startsWith(line.section(QStringLiteral(" : "), 1).trimmed()));
    }

    void orderOfBothLists()
    {
        // A default form has every field empty, so with both choices at "1" all 16 required lines
        // appear in page order, Basis-Daten, then Projektbeschreibung, then Finanzdaten und
        // Partner, and post box alone is recommended.
        TSketchForm form;
        form.CallChoice = QStringLiteral("1");
        form.JointChoice = QStringLiteral("1");
        const TMissingFields missing = TFieldTable::MissingFields(form);
        QCOMPARE(
            missing.required,
            (QStringList{
                QStringLiteral("  Basis-Daten : 0001"),
                QStringLiteral("  Basis-Daten : vom"),
                QStringLiteral("  Basis-Daten : bis"),
                QStringLiteral("  Basis-Daten : 0100"),
                QStringLiteral("  Basis-Daten : 0110"),
                QStringLiteral("  Basis-Daten : 0120"),
                QStringLiteral("  Basis-Daten : 0150"),
                QStringLiteral("  Basis-Daten : 0160"),
                QStringLiteral("  Basis-Daten : 0260 Name"),
                QStringLiteral("  Basis-Daten : 0260 Vorname"),
                QStringLiteral("  Basis-Daten : 0270"),
                QStringLiteral("  Projektbeschreibung : Bezeichnung der Bekanntmachung"),
                QStringLiteral("  Projektbeschreibung : Bezeichnung des Verbund-/Leit-Projektes"),
                QStringLiteral("  Projektbeschreibung : Kurzbeschreibung "),
                QStringLiteral("  Finanzdaten und Partner : Ort"),
                QStringLiteral("  Finanzdaten und Partner : Datum"),
            }));
        QCOMPARE(missing.recommended, QStringList{QStringLiteral("  Basis-Daten : 0130")});
        // CheckLines layout: index 0 is the required heading, 1 to 16 the required lines, 17 the "
        // " separator, 18 the recommended heading, then the recommended lines, so 16 + 1 + 3 = 20
        // lines.
        QCOMPARE(TVersandDlg::CheckLines(missing).first(),
                 QStringLiteral("Sie können den Antrag nur versenden, wenn Sie die folgenden "
                                "Felder des Antrags ausfüllen :"));
        QCOMPARE(TVersandDlg::CheckLines(missing).at(missing.required.size() + 1),
                 QStringLiteral(" "));
        QCOMPARE(TVersandDlg::CheckLines(missing).at(missing.required.size() + 2),
                 QStringLiteral("Um spätere Rückfragen zu vermeiden, sollten Sie vor dem "
                                "Versand des Antrags die Felder ausfüllen :"));
        QCOMPARE(TVersandDlg::CheckLines(missing).size(),
                 missing.required.size() + missing.recommended.size() + 3);
    }

    void choicesOtherThanOneCheckNoTitle_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("2") << QStringLiteral("2");
        QTest::newRow("none") << QString();
    }

    void choicesOtherThanOneCheckNoTitle()
    {
        QFETCH(QString, choice);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // With choice "2" or empty, the emptied call and joint titles are not reported at all.
        window.SketchForm.CallChoice = choice;
        window.SketchForm.CallTitle.clear();
        window.SketchForm.JointChoice = choice;
        window.SketchForm.JointTitle.clear();
        QVERIFY(TFieldTable::MissingFields(window.Form()).Empty());
    }

    void blanksAreContent()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // Fields holding only spaces count as filled, so there is no trimming before the emptiness
        // test.
        window.SketchForm.Topic = QStringLiteral(" ");
        window.SketchForm.PostBox = QStringLiteral("   ");
        window.SketchForm.Description = QStringLiteral(" ");
        QVERIFY(TFieldTable::MissingFields(window.Form()).Empty());
    }

    void requiredAndRecommendedInTheMemo()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        window.SketchForm.Phone.clear();
        window.SketchForm.PostBox.clear();
        window.SketchForm.SignDate = 0;
        TVersandDlg dlg(window);
        QVERIFY(!dlg.CheckFields());
        QVERIFY(!dlg.BttnWeiter->isEnabled());
        // Two required lines keep page order (0270 before Datum), followed by the " " separator,
        // then the recommended heading and its one line, with nothing after it.
        QCOMPARE(dlg.ListText(),
                 TVersandDlg::RequiredHeading +
                     QStringLiteral("\n  Basis-Daten : 0270\n  Finanzdaten und Partner : Datum"
                                    "\n \n") +
                     TVersandDlg::RecommendedHeading + QStringLiteral("\n  Basis-Daten : 0130"));
        // Corrected fields and a new check: nothing is missing any more.
        window.SketchForm.Phone = QStringLiteral("030/1234-56");
        // Any nonzero value counts as a set date here.
        window.SketchForm.SignDate = 45000;
        window.SketchForm.PostBox = QStringLiteral("12");
        // The same dialog checks again against the corrected form, enables the button and empties
        // its memo.
        QVERIFY(dlg.CheckFields());
        QVERIFY(dlg.BttnWeiter->isEnabled());
        QVERIFY(dlg.Memo->toPlainText().isEmpty());
    }

    void controls()
    {
        TFakeSketchWindow window;
        TVersandDlg dlg(window);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Versandhinweise"));
        // Size, pixel font, button texts, read-only memo and the permanent scroll bar are fixed
        // values the dialog must keep.
        QCOMPARE(dlg.size(), QSize(658, 453));
        QCOMPARE(dlg.font().pixelSize(), 12);
        QCOMPARE(dlg.BttnWeiter->text(), QStringLiteral("&Trotzdem fortfahren"));
        QCOMPARE(dlg.BttnAbbr->text(), QStringLiteral("&Felder korrigieren"));
        QCOMPARE(dlg.BttnDruck->text(), QStringLiteral("Hinweise &drucken"));
        QVERIFY(dlg.Memo->isReadOnly());
        QCOMPARE(dlg.Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // All three buttons carry the same help key.
        for (QWidget* w : {dlg.BttnWeiter, dlg.BttnAbbr, dlg.BttnDruck})
            QCOMPARE(w->property(THelpKey::Property).toInt(), 24);
        // Runs before show: visibility is judged against the dialog window, not the screen, so the
        // tab order can be checked while hidden.
        QCOMPARE(NextTabStop(dlg.BttnWeiter), dlg.BttnAbbr);
        QCOMPARE(NextTabStop(dlg.BttnAbbr), dlg.BttnDruck);
        QCOMPARE(NextTabStop(dlg.BttnDruck), dlg.Memo);
        dlg.show();
        // Once shown, the focus starts on the continue button.
        QCOMPARE(dlg.focusWidget(), dlg.BttnWeiter);
        const QStringList problems = DialogCheck::LayoutProblems(&dlg);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        window.SketchForm.Phone.clear();
        window.SketchForm.PostBox.clear();
        // The result is ignored; the call fills the memo so the screenshot shows a list rather
        // than an empty field.
        dlg.CheckFields();
        DialogCheck::Screenshot(&dlg, QStringLiteral("VersandDlg"));
    }

    void buttonsCloseWithTheirResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // Continue accepts and correct rejects; either click hides the dialog.
        QTest::newRow("Trotzdem fortfahren")
            << QStringLiteral("BttnWeiter") << int(QDialog::Accepted);
        QTest::newRow("Felder korrigieren") << QStringLiteral("BttnAbbr") << int(QDialog::Rejected);
    }

    void buttonsCloseWithTheirResults()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        TVersandDlg dlg(window);
        // The complete sample leaves the continue button enabled; a disabled button would ignore
        // the mouse click below.
        dlg.CheckFields();
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), result);
    }

    // A line of the list is chosen with the keys alone: arrows to the line, Return.
    void lineChosenByKeys()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // Phone is required and PostBox recommended, so the memo starts with the required heading,
        // then the 0270 line.
        window.SketchForm.Phone.clear();
        window.SketchForm.PostBox.clear();
        TVersandDlg dlg(window);
        QVERIFY(!dlg.CheckFields());
        dlg.show();
        // Key events are sent only once the dialog is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.Memo->setFocus();
        QTest::keyClick(dlg.Memo, Qt::Key_Home, Qt::ControlModifier);
        // The heading names no field: Return there does nothing.
        QTest::keyClick(dlg.Memo, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        // Down moves to the 0270 line; Return there closes the dialog as Rejected and
        // FieldToCorrect reports that field's key.
        QTest::keyClick(dlg.Memo, Qt::Key_Down);
        QTest::keyClick(dlg.Memo, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.FieldToCorrect(), QByteArray("Z_0270"));
    }

    void printTheHints()
    {
        // The test is skipped where the tools for reading PDF text are missing.
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        QTemporaryDir dir;
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        window.SketchForm.Phone.clear();
        window.SketchForm.PostBox.clear();
        const QString pdf = dir.filePath(QStringLiteral("hinweise.pdf"));
        // One answer is consumed per print request, in order: the first click gets the file path,
        // the second an empty string.
        window.Fake.PrinterAnswers = {pdf, QString()};
        TVersandDlg dlg(window);
        dlg.CheckFields();
        dlg.show();
        QTest::mouseClick(dlg.BttnDruck, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        // Printing raised no message for the user.
        QVERIFY(window.Fake.Messages.isEmpty());
        const QStringList pages = PdfCheck::PageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        // Whitespace and line breaks are collapsed, so phrases split across lines in the PDF still
        // match.
        const QString text = pages[0].simplified();
        QVERIFY2(text.contains(QStringLiteral("Hinweise zum Versand der Projekt-Skizze")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Sie können den Antrag nur versenden")));
        QVERIFY(text.contains(QStringLiteral("Basis-Daten : 0270")));
        QVERIFY(text.contains(QStringLiteral("Um spätere Rückfragen zu vermeiden")));
        QVERIFY(text.contains(QStringLiteral("Basis-Daten : 0130")));
        // The required list comes first.
        QVERIFY(text.indexOf(QStringLiteral("0270")) < text.indexOf(QStringLiteral("0130")));

        // A cancelled printer selection prints nothing and keeps the dialog open.
        QFile::remove(pdf);
        // The file was removed first, so its absence afterwards shows the cancelled request wrote
        // nothing.
        QTest::mouseClick(dlg.BttnDruck, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        // Each click asks for a printer exactly once, and AllUsed confirms that both prepared
        // answers were taken.
        QCOMPARE(window.Fake.PrinterRequests, 2);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(window.Fake.AllUsed());
    }
};

// Creates the application object and runs every private slot in declaration order.
QTEST_MAIN(VersandDlgTest)
#include "VersandDlgTest.moc"
