#include <QTest>
class Cp1252FilterTest : public QObject { Q_OBJECT };
QTEST_MAIN(Cp1252FilterTest)
#include "Cp1252FilterTest.moc"
