#include <QTest>
class RCheckBoxTest : public QObject { Q_OBJECT };
QTEST_MAIN(RCheckBoxTest)
#include "RCheckBoxTest.moc"
