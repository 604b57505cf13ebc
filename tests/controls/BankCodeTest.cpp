// Bank-code grouping of the printed forms.
#include "BankCode.h"

#include <QTest>

class BankCodeTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row expects three groups, the first three digits, the next three and all the rest,
    // always joined by two blanks even when a group is empty, so "12" gives "12" and two blanks
    // and "1234567890" gives "123 456 7890".
    void Group_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("eight digits") << "12345678"
                                      << "123 456 78";
        QTest::newRow("six digits") << "123456"
                                    << "123 456 ";
        QTest::newRow("short") << "12"
                               << "12  ";
        QTest::newRow("long") << "1234567890"
                              << "123 456 7890";
    }

    void Group()
    {
        QFETCH(QString, code);
        QFETCH(QString, grouped);
        QCOMPARE(BankCode::Group(code), grouped);
    }
};

QTEST_MAIN(BankCodeTest)
#include "BankCodeTest.moc"
