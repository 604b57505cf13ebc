#include <QTest>
class DateEditTest : public QObject { Q_OBJECT };
QTEST_MAIN(DateEditTest)
#include "DateEditTest.moc"
