#include "ClockMath.h"

#include <QTest>

using namespace varn::clockmath;

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void packAndRender_data();
    void packAndRender();
    void numberColon_data();
    void numberColon();
    void countedTick_data();
    void countedTick();
};

void TestClock::packAndRender_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("packed");
    QTest::addColumn<QString>("hourMinute");
    QTest::addColumn<QString>("numberColon");

    QTest::newRow("one minute, as Start sets") << 0 << 1 << 0 << 1.0 / 1440 << "0:01"
                                               << "0:00";
    QTest::newRow("zero, at time-up") << 0 << 0 << 0 << 0.0 << "0:00"
                                      << "0:00";
    QTest::newRow("seconds do not show") << 0 << 1 << 59 << 119.0 / 86400 << "0:01"
                                         << "0:00";
    QTest::newRow("an hour and a half") << 1 << 30 << 0 << 1.5 / 24 << "1:30"
                                        << "0:00";
    QTest::newRow("just under half a day") << 11 << 59 << 59 << 43199.0 / 86400 << "11:59"
                                           << "0:00";
}

void TestClock::packAndRender()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(double, packed);
    const double value = pack(qint16(hours), qint16(minutes), qint16(seconds));
    QVERIFY(qFuzzyCompare(1.0 + value, 1.0 + packed));
    QTEST(formatHourMinute(value), "hourMinute");
    QTEST(formatNumberColon(value), "numberColon");
}

void TestClock::numberColon_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0:00";
    QTest::newRow("0.49") << 0.49 << "0:00";
    QTest::newRow("5") << 5.0 << "0:05";
    QTest::newRow("123") << 123.0 << "1:23";
    QTest::newRow("12345") << 12345.0 << "123:45";
}

void TestClock::numberColon()
{
    QFETCH(double, value);
    QTEST(formatNumberColon(value), "text");
}

void TestClock::countedTick_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("counted");
    QTest::newRow("second 0") << 0 << true;
    QTest::newRow("second 1") << 1 << false;
    QTest::newRow("second 30") << 30 << false;
    QTest::newRow("second 59") << 59 << false;
}

void TestClock::countedTick()
{
    QFETCH(int, seconds);
    QTEST(isCountedTick(seconds), "counted");
    // The time value of one o'clock, not the hour, is what the seconds are compared with.
    QVERIFY(qFuzzyCompare(timeValue(1, 0, 0), 1.0 / 24));
}

QTEST_APPLESS_MAIN(TestClock)
#include "test_clock.moc"
