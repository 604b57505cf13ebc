// The line under each text area says how the text fits its printed box, and says it as
// printing does: for a table of texts, pasted as a user pastes them, the line names a cut
// exactly when printing the sketch to PDF reports the field as cut, with the same count.
#include "PrintFitLabel.h"
#include "PrintProcessor.h"
#include "QtPrintCanvas.h"
#include "SketchPrintJob.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

using namespace WindowTest;

class PrintFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and again before every data row, so each row starts from
    // what QuietSettings leaves.
    void init() { QuietSettings(); }

    void AgreesWithPrinting_data()
    {
        // Each row names a text control, the text to paste and whether printing is expected to cut
        // it. The same expected value is checked against the PDF print and against the label.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const QString words = QStringLiteral("Verbundwerkstoff ");
        QTest::newRow("Thema, eine Zeile")
            << "Edit0100" << QStringLiteral("Wärmespeicher") << false;
        // "Verbundwerkstoff " is 17 characters, so 14 copies make 238, and trimming the last space
        // gives 237.
        QTest::newRow("Thema, voll") << "Edit0100" << words.repeated(14).trimmed() << false;
        // Each control gets texts that fit and one text that does not. For Edit0100 four lines are
        // too many; for Edit0110 three already are.
        QTest::newRow("Thema, vier Zeilen")
            << "Edit0100" << QStringLiteral("a\r\nb\r\nc\r\nd") << true;
        QTest::newRow("Institution, zwei Zeilen")
            << "Edit0110" << QStringLiteral("a\r\nb") << false;
        QTest::newRow("Institution, Wörter") << "Edit0110" << words.repeated(9).trimmed() << false;
        QTest::newRow("Institution, drei Zeilen")
            << "Edit0110" << QStringLiteral("a\r\nb\r\nc") << true;
        QTest::newRow("Kurzbeschreibung, lang")
            << "Memo0900" << words.repeated(110).trimmed() << false;
        // Every line ends in "\r\n", including the last, because the text is not trimmed. That
        // gives 32 line breaks after the 32 numbered lines.
        QString lines;
        for (int i = 1; i <= 32; ++i)
            lines += QStringLiteral("Arbeitspaket %1\r\n").arg(i);
        QTest::newRow("Kurzbeschreibung, 32 Zeilen") << "Memo0900" << lines << true;
    }

    void AgreesWithPrinting()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        TFixture f;
        TSkizze& w = f.Open();
        auto* memo = qobject_cast<TMemoEdit*>(w.Control(control));
        QVERIFY(memo);
        Focus(memo);
        // Ctrl+A selects whatever the control already holds, so the paste replaces it instead of
        // adding to it.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        // The control must hold the pasted text unchanged, "\r\n" breaks included, or the print
        // below would measure something other than the row's text.
        QCOMPARE(memo->Text(), text);

        const TField* field = TFieldTable::ByControl(control);
        // The variable built from the field's Stored name is the key under which printing reports
        // cut fields and fit results.
        const QByteArray variable = TSketchPrintInput::PrintVariable(field->Stored);
        TQtPrintCanvas canvas(f.Path(QStringLiteral("skizze.pdf")));
        TPrintProcessor processor(canvas);
        const TSketchPrintResult printed =
            TSketchPrintJob::Run(processor, TSketchPrintInput::FromForm(w.Form()));
        QVERIFY(printed.printed);
        // Printing's verdict is checked against the row first, so a label mismatch later cannot be
        // blamed on an unexpected print.
        QCOMPARE(printed.cutFields.contains(variable), cut);

        // Measured once the typing has settled.
        auto* label = w.findChild<TPrintFitLabel*>(control + QStringLiteral("Fit"));
        QVERIFY(label);
        // The label must read exactly what TPrintFitLabel::Text makes from printing's fit for the
        // same variable, so the counts agree.
        QTRY_COMPARE(label->text(), TPrintFitLabel::Text(*printed.Fit(variable)));
        QCOMPARE(label->Cut(), cut);
        // A cut is shown only by this prefix. A fitting text gets a line without it.
        QCOMPARE(label->text().startsWith(QStringLiteral("Wird abgeschnitten")), cut);
    }

    // Undone, the line follows the text back.
    void FollowsUndo()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TMemoEdit* topic = w.Page1()->Edit0100;
        TPrintFitLabel* label = w.Page1()->FitLabel(QStringLiteral("Edit0100"));
        // An empty field already shows its line count before anything is typed.
        QTRY_COMPARE(label->text(), QStringLiteral("Ausdruck: 0 von 3 Zeilen"));
        Focus(topic);
        QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\nd"));
        // No Ctrl+A here: the field is still empty, so the paste alone fills it.
        QTest::keyClick(topic, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(label->text(),
                     QStringLiteral("Wird abgeschnitten: das letzte Zeichen passt nicht"));
        // A single Ctrl+Z takes back the whole paste, leaving the field empty again.
        QTest::keyClick(topic, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(topic->Text(), QString());
        QTRY_COMPARE(label->text(), QStringLiteral("Ausdruck: 0 von 3 Zeilen"));
    }
};

QTEST_MAIN(PrintFitTest)
#include "PrintFitTest.moc"
