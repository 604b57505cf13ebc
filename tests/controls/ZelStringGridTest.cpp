#include <QTest>
class ZelStringGridTest : public QObject { Q_OBJECT };
QTEST_MAIN(ZelStringGridTest)
#include "ZelStringGridTest.moc"
