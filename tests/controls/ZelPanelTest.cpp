#include <QTest>
class ZelPanelTest : public QObject { Q_OBJECT };
QTEST_MAIN(ZelPanelTest)
#include "ZelPanelTest.moc"
