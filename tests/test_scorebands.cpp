/*
 * Checks how `bandForLabel` maps a score label to a band, with rows on both sides of each edge:
 * 100 is band 1, 98 to 80 band 2, 79 to 60 band 3, 59 to 40 band 4, 39 to 2 band 5 and 0 band 6. A
 * label that is empty, negative, decimal, padded or too large for an integer gets no band.
 */
#include "ScoreBand.h"

#include <QTest>

using namespace varn;

class TestScoreBands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bands_data();
    void bands();
};

void TestScoreBands::bands_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("band"); // 0: no window

    QTest::newRow("100") << "100" << 1;
    QTest::newRow("98") << "98" << 2;
    QTest::newRow("80") << "80" << 2;
    QTest::newRow("79") << "79" << 3;
    QTest::newRow("60") << "60" << 3;
    QTest::newRow("59") << "59" << 4;
    QTest::newRow("40") << "40" << 4;
    QTest::newRow("39") << "39" << 5;
    QTest::newRow("9") << "9" << 5;
    QTest::newRow("5") << "5" << 5;
    QTest::newRow("2") << "2" << 5;
    QTest::newRow("0") << "0" << 6;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("below zero") << "-3" << 0;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("decimal") << "55.5" << 0;
    QTest::newRow("spaces") << " 70" << 0;
    // Too many digits for any integer type yields no band rather than a wrapped value.
    QTest::newRow("too long for any integer") << "99999999999999999999999" << 0;
}

void TestScoreBands::bands()
{
    QFETCH(QString, label);
    QFETCH(int, band);
    // An empty optional is shown as 0, matching the column's meaning.
    const std::optional<ScoreBand> found = bandForLabel(label.toStdString());
    QCOMPARE(found ? found->number : 0, band);
}

QTEST_APPLESS_MAIN(TestScoreBands)
#include "test_scorebands.moc"
