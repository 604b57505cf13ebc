// "Was fehlt noch?": the side panel lists what the check before the final version would list,
// live while the user types, plus the amounts beyond their limits; a click leads to the field,
// the count stands on the status line, and the panel stays hidden once the user hid it.
#include "FieldTable.h"
#include "FileProc.h"
#include "OpenPointsDock.h"
#include "SketchTransfer.h"
#include "VersandDlg.h"
#include "WindowFixture.h"
#include "ZelPanel.h"

#include <QAction>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// The entries of the panel, headings included.
QStringList Shown(const TSkizze& w)
{
    QStringList lines;
    for (int i = 0; i < w.OpenPoints->List()->count(); ++i)
        lines.append(w.OpenPoints->List()->item(i)->text());
    return lines;
}

QListWidgetItem* Entry(const TSkizze& w, const QString& start)
{
    for (int i = 0; i < w.OpenPoints->List()->count(); ++i) {
        if (w.OpenPoints->List()->item(i)->text().startsWith(start))
            return w.OpenPoints->List()->item(i);
    }
    return nullptr;
}

// Opens a copy of the sample, changed as the case says, as an editable sketch.
void OpenChanged(TFixture& f, const QString& change)
{
    TSkizze& w = f.Window();
    w.OpenSketchFile(f.CopySample(QStringLiteral("Basis.ski")));
    TSketchForm form = w.Form();
    if (change == u"street")
        form.Street.clear();
    else if (change == u"postbox")
        form.PostBox.clear();
    else if (change == u"period")
        form.SetEndDate(form.StartDate - 400);
    else if (change == u"call")
        form.CallChoice = QStringLiteral("1"), form.CallTitle.clear();
    else if (change == u"several")
        form.Street.clear(), form.PostBox.clear(), form.Place.clear(), form.Agency.clear();
    else if (change == u"years")
        form.YearAmounts[0] = form.CellText(form.FinanceValue(TSketchForm::ColFunding) + 1);
    TFileProcessor file;
    SketchTransfer::CollectForm(form, file);
    file.WriteHeader();
    const QString path = f.Path(QStringLiteral("Fall.ski"));
    QVERIFY(file.SaveToFile(path));
    w.OpenSketchFile(path);
    QVERIFY(w.Editable());
}

} // namespace

class OpenPointsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // Line for line what the dispatch check lists, in its order and with its texts, the
    // amounts beyond their limits under a heading of their own.
    void AgreesWithTheDispatchCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("limit");
        QTest::newRow("vollständig") << "" << 0 << "";
        QTest::newRow("ohne Straße") << "street" << 1 << "";
        QTest::newRow("ohne Postfach") << "postbox" << 1 << "";
        QTest::newRow("Zeitraum verkehrt") << "period" << 1 << "";
        QTest::newRow("Bekanntmachung ohne Titel") << "call" << 1 << "";
        QTest::newRow("mehrere, beide Listen") << "several" << 4 << "";
        QTest::newRow("Jahre über den Fördermitteln")
            << "years" << 1 << "Finanzdaten und Partner : Verteilung auf die Jahre";
    }

    void AgreesWithTheDispatchCheck()
    {
        QFETCH(QString, change);
        QFETCH(int, count);
        QFETCH(QString, limit);
        TFixture f;
        TSkizze& w = f.Open();
        OpenChanged(f, change);
        TVersandDlg check(w);
        check.CheckFields();
        QStringList expected;
        for (const QString& line : check.ListText().split(u'\n')) {
            if (!line.trimmed().isEmpty())
                expected.append(line.trimmed());
        }
        const QStringList shown = Shown(w);
        if (!limit.isEmpty()) {
            // Under their own heading, in the panel as in the check.
            const qsizetype heading = shown.indexOf(TOpenPointsDock::LimitsHeading);
            QVERIFY(heading >= 0);
            QVERIFY(shown.value(heading + 1).startsWith(limit));
        }
        if (count == 0) {
            QVERIFY(expected.isEmpty());
            QCOMPARE(shown, QStringList{TOpenPointsDock::Ready});
        } else {
            QCOMPARE(shown.size(), expected.size());
            for (int i = 0; i < shown.size(); ++i)
                QVERIFY2(shown[i].startsWith(expected[i]), qPrintable(shown[i]));
        }
        QCOMPARE(w.OpenPoints->Count(), count);
        QCOMPARE(w.OpenPointsPanel->Caption(), TOpenPointsDock::CountText(count));
    }

    // Typing into a missing field takes it off the list as soon as the typing pauses; emptying
    // it puts it back.
    void FollowsTheTyping()
    {
        TFixture f;
        TSkizze& w = f.Open();
        OpenChanged(f, QStringLiteral("several"));
        QCOMPARE(w.OpenPointsPanel->Caption(), QStringLiteral("4 Angaben fehlen noch"));
        QVERIFY(Entry(w, QStringLiteral("Basis-Daten : 0120")));
        Focus(w.Page1()->Edit0120);
        Type(w.Page1()->Edit0120, QStringLiteral("Weg 1"));
        QTRY_VERIFY(!Entry(w, QStringLiteral("Basis-Daten : 0120")));
        QCOMPARE(w.OpenPointsPanel->Caption(), QStringLiteral("3 Angaben fehlen noch"));
        Retype(w.Page1()->Edit0120, QString());
        QTRY_VERIFY(Entry(w, QStringLiteral("Basis-Daten : 0120")));
        QCOMPARE(w.OpenPoints->Count(), 4);
    }

    // A click on an entry shows its page and puts the focus into its field.
    void ClickLeadsToTheField_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::newRow("Projektträger") << "Basis-Daten : 0001"
                                       << "CmbPT" << 0;
        QTest::newRow("Postfach") << "Basis-Daten : 0130"
                                  << "Edit0130" << 0;
        QTest::newRow("Ort auf Seite 3") << "Finanzdaten und Partner : Ort"
                                         << "EditOrt" << 2;
    }

    void ClickLeadsToTheField()
    {
        QFETCH(QString, line);
        QFETCH(QString, control);
        QFETCH(int, page);
        TFixture f;
        TSkizze& w = f.Open();
        OpenChanged(f, QStringLiteral("several"));
        w.PageControl1->setCurrentIndex(1);
        QListWidgetItem* entry = Entry(w, line);
        QVERIFY(entry);
        QListWidget* list = w.OpenPoints->List();
        list->scrollToItem(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(entry).center());
        QTRY_COMPARE(w.PageControl1->currentIndex(), page);
        QTRY_COMPARE(QApplication::focusWidget(), w.Control(control));
    }

    // Hidden by the user, the panel stays hidden in the next window, and shown again, shown.
    void HiddenPanelIsRemembered()
    {
        for (const bool shown : {false, true}) {
            TFixture f;
            TSkizze& w = f.Open();
            QCOMPARE(w.OpenPoints->isVisible(), !shown); // as the last window left it
            w.OpenPoints->toggleViewAction()->trigger();
            QCOMPARE(w.OpenPoints->isVisible(), shown);
            QVERIFY(f.Close());
            TFixture again;
            QCOMPARE(again.Open().OpenPoints->isVisible(), shown);
            QVERIFY(again.Close());
        }
    }
};

QTEST_MAIN(OpenPointsTest)
#include "OpenPointsTest.moc"
