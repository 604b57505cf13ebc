#include <QTest>
class CharSetEditTest : public QObject { Q_OBJECT };
QTEST_MAIN(CharSetEditTest)
#include "CharSetEditTest.moc"
