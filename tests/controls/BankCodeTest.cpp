#include <QTest>
class BankCodeTest : public QObject { Q_OBJECT };
QTEST_MAIN(BankCodeTest)
#include "BankCodeTest.moc"
