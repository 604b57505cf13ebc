// One edit path: Bearbeiten › Einfügen, Ausschneiden and Kopieren reach the focused control's
// own handler, the one its keys use, so every length and character limit holds whichever way
// text arrives; a read-only sketch takes no text at all (menu, keys, drop).
#include "WindowFixture.h"

#include "DateValue.h"
#include "FileProc.h"
#include "SketchHeader.h"
#include "Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace WindowTest;

namespace {

enum class TWay
{
    Keys,
    Menu,
};

// The control that takes the paste (a partner name: the grid's cell editor).
QWidget* Target(TSkizze& w, const QString& field)
{
    if (field == u"PartnerGrid") {
        SelectItem(w.Page2()->CmbVLProjektes, QStringLiteral("1"));
        w.PageControl1->setCurrentIndex(2);
        TZelStringGrid* grid = w.Page3()->PartnerGrid;
        Focus(grid);
        grid->SetCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        return QApplication::focusWidget();
    }
    QWidget* control = w.Control(field);
    w.PageControl1->setCurrentIndex(TFieldTable::ByControl(field)->Page);
    Focus(control);
    return control;
}

void Paste(TSkizze& w, QWidget* target, TWay way)
{
    if (way == TWay::Keys) {
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
        emit w.Edit1->aboutToShow();
        QVERIFY(w.Paste1->isEnabled());
        w.Paste1->trigger();
    }
    Settle();
}

// What the form holds for the field after the paste, as text.
QString Stored(TSkizze& w, const QString& field)
{
    const TSketchForm& form = w.Form();
    if (field == u"PartnerGrid")
        return form.Partners.value(0).Name;
    if (field == u"DecEditPersonal")
        return QString::number(form.Personnel, 'f', 2);
    const TField* row = TFieldTable::ByControl(field);
    return form.*row->Text;
}

} // namespace

Q_DECLARE_METATYPE(TWay)

class EditPathTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // The menu's paste gives what the keys give, and both keep the field's limits.
    void MenuPasteKeepsTheLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("limit");
        QTest::newRow("Straße, 300 Zeichen") << "Edit0120" << QString(300, u'a') << 80;
        QTest::newRow("Postleitzahl, 10 Ziffern") << "Edit150a"
                                                  << "1234567890" << 5;
        QTest::newRow("Vorname mit Zeilenumbruch") << "Edit0260v"
                                                   << "Max\nMoritz" << 20;
        QTest::newRow("Telefon, 33 Zeichen") << "Edit0270" << QString(33, u'1') << 25;
        QTest::newRow("Partnername, 60 Zeichen") << "PartnerGrid" << QString(60, u'P') << 30;
        QTest::newRow("Personalmittel, 20 Ziffern") << "DecEditPersonal"
                                                    << "12345678901234567890" << 15;
    }

    void MenuPasteKeepsTheLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(int, limit);
        QStringList results;
        for (const TWay way : {TWay::Keys, TWay::Menu}) {
            TFixture f;
            TSkizze& w = f.Open();
            Retype(w.Page1()->EditStartDatum, QStringLiteral("01.01.2026"));
            Retype(w.Page1()->EditEndDatum, QStringLiteral("31.12.2027"));
            QWidget* target = Target(w, field);
            QVERIFY(target);
            QGuiApplication::clipboard()->setText(clipboard);
            Paste(w, target, way);
            const QString shown = qobject_cast<QLineEdit*>(target)
                                      ? qobject_cast<QLineEdit*>(target)->text()
                                      : QString();
            const QString stored = Stored(w, field);
            QVERIFY2(shown.size() <= limit, qPrintable(shown));
            QVERIFY2(!stored.contains(u'\n') && !stored.contains(u'\r'), qPrintable(stored));
            if (field == u"DecEditPersonal") {
                // A number beyond the limits is refused as a whole: nothing shown, nothing
                // stored, never a different number than the one shown.
                QCOMPARE(w.Page3()->DecEditPersonal->Value(), w.Form().Personnel);
            } else {
                QVERIFY2(stored.size() <= limit, qPrintable(stored));
            }
            results.append(stored);
        }
        QCOMPARE(results[1], results[0]);
    }

    // Cut through the menu is the control's own cut: the text leaves the field and the form.
    void MenuCutAndCopy()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        QTest::keyClick(w.Page1()->Edit0120, Qt::Key_A, Qt::ControlModifier);
        emit w.Edit1->aboutToShow();
        QVERIFY(w.Copy1->isEnabled());
        w.Copy1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hauptstr. 1"));
        w.Cut1->trigger();
        QCOMPARE(w.Form().Street, QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hauptstr. 1"));
    }

    // A final version takes no text: not through the menu, the keys or a drop, and the
    // sketch stays unchanged and unmodified.
    void ReadOnlySketchRefusesEveryInput_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("keys") << "keys";
        QTest::newRow("drop") << "drop";
    }

    void ReadOnlySketchRefusesEveryInput()
    {
        QFETCH(QString, way);
        TFixture f;
        const QString path = f.CopySample(QStringLiteral("ABCDEFGH.ski"));
        {
            TFileProcessor file;
            QVERIFY(file.LoadFromFile(path));
            file.SetString(SketchHeader::BarCodeName, "ABCDEFGH");
            file.SetDate(SketchHeader::DispatchName, DateValue::FromDate(QDate(2026, 12, 1)));
            file.SaveToFile(path);
        }
        TSkizze& w = f.Open({path});
        QVERIFY(w.FinalVersion());
        const TSketchForm before = w.Form();
        w.PageControl1->setCurrentIndex(1);
        TMemoEdit* memo = w.Page2()->Memo0900;
        Focus(memo);
        QGuiApplication::clipboard()->setText(QStringLiteral("Eingeschmuggelt"));
        if (way == u"menu") {
            emit w.Edit1->aboutToShow();
            QVERIFY(!w.Paste1->isEnabled());
            w.Paste1->trigger();
        } else if (way == u"keys") {
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_X);
        } else {
            QMimeData data;
            data.setText(QStringLiteral("Eingeschmuggelt"));
            const QPointF at(10, 10);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &drop);
        }
        Settle();
        QVERIFY(!memo->Text().contains(QStringLiteral("Eingeschmuggelt")));
        QVERIFY(w.Form() == before);
        QVERIFY(!w.Modified());
    }
};

QTEST_MAIN(EditPathTest)
#include "EditPathTest.moc"
