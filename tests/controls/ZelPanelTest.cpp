// Status panel: OnChange on every real change of the caption.
#include "ZelPanel.h"
#include "ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

class ZelPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a sequence of SetCaption calls and the number of OnChange signals it must raise.
    // Setting the caption the panel already holds raises nothing. An empty caption on a new panel
    // is no change, because the caption starts empty, while going back to empty from a text is a
    // change.
    void Captions_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("changes");
        QTest::newRow("new text") << QStringList{" Thema"} << 1;
        QTest::newRow("same text twice") << QStringList{" Thema", " Thema"} << 1;
        QTest::newRow("two texts") << QStringList{" Thema", " Ort"} << 2;
        QTest::newRow("empty as at start") << QStringList{""} << 0;
        QTest::newRow("back to empty") << QStringList{" Ort", ""} << 2;
    }

    void Captions()
    {
        QFETCH(QStringList, captions);
        QFETCH(int, changes);
        TZelPanel panel;
        QStringList seen;
        // The handler reads Caption() from the sender, so seen records what the panel holds at the
        // moment OnChange is raised.
        connect(&panel, &TCustomZelPanel::OnChange,
                [&](TCustomZelPanel* sender) { seen << sender->Caption(); });
        for (const QString& caption : captions)
            panel.SetCaption(caption);
        QCOMPARE(seen.size(), changes);
        // Whatever was raised, the panel ends with the last caption set.
        QCOMPARE(panel.Caption(), captions.last());
        if (changes > 0)
            QCOMPARE(seen.last(), captions.last()); // the new caption is set when it is raised
    }

    // Color and Alignment must read back exactly what their setters stored.
    void ColorAndAlignment()
    {
        TZelPanel panel;
        panel.SetColor(Qt::yellow);
        QCOMPARE(panel.Color(), QColor(Qt::yellow));
        panel.SetAlignment(Qt::AlignLeft);
        QCOMPARE(panel.Alignment(), Qt::AlignLeft);
    }
};

QTEST_MAIN(ZelPanelTest)
#include "ZelPanelTest.moc"
