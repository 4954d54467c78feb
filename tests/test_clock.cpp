/*
 * Checks the clock arithmetic that packs hours, minutes and seconds into a fraction of a day and
 * renders it as text, and the Countdown built on that arithmetic. Values are compared as 1.0 plus
 * the value, because qFuzzyCompare cannot judge values near zero. The countdown rows replay Start
 * presses and second ticks, update the label only when start or tick reports a rewrite, and then
 * test whether that label equals the end text.
 */
#include "ClockMath.h"
#include "Countdown.h"

#include <QTest>

using namespace varn::clockmath;
using varn::Countdown;

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void packAndRender_data();
    void packAndRender();
    void numberColon_data();
    void numberColon();
    void countedTick_data();
    void countedTick();
    void countdown_data();
    void countdown();
};

void TestClock::packAndRender_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("packed");
    QTest::addColumn<QString>("hourMinute");
    QTest::addColumn<QString>("numberColon");

    // One minute packs to 1/1440 of a day and 1:59 to 119/86400; the hour-minute form drops the
    // seconds, and the number-colon form shows 0:00 for every value below one.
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
    // The number-colon form splits the whole number into its hundreds and its last two digits, so
    // 123 → 1:23 and 12345 → 123:45, while 0.49 gives 0:00.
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
    // Only a tick at second 0 is counted.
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

void TestClock::countdown_data()
{
    // Steps: "S" presses Start, a number ticks at that second of the local time.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("remaining");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("timeUp"); // the label as last written equals the end test's text

    // Before any Start the countdown is at zero and its label already equals the end text, while
    // Start sets one minute.
    QTest::newRow("before Start") << "" << 0 << 0.0 << "0:00" << true;
    QTest::newRow("Start") << "S" << 1 << 1.0 / 1440 << "0:01" << false;
    QTest::newRow("ticks away from second 0 count nothing")
        << "S 31 32 33 59" << 1 << 1.0 / 1440 << "0:01" << false;
    QTest::newRow("second 0 counts the minute down") << "S 59 0" << 0 << 0.0 << "0:00" << true;
    // After a Start, ticks at seconds 1 to 59 leave the minute in place, and the next second 0
    // ends it.
    QTest::newRow("Start at second 0: the next minute")
        << "S 1 2 58 59 0" << 0 << 0.0 << "0:00" << true;
    // A Start after time-up sets the minute again.
    QTest::newRow("Start again after time-up") << "S 0 S" << 1 << 1.0 / 1440 << "0:01" << false;
}

void TestClock::countdown()
{
    QFETCH(QString, steps);
    Countdown clock;
    QString label = clock.labelText();
    // Steps are separated by spaces; S presses Start, and any other step is read as a second by
    // toInt.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"S") {
            clock.start();
            label = clock.labelText();
        } else if (clock.tick(step.toInt())) {
            label = clock.labelText();
        }
    }
    QTEST(int(clock.clockMinutes()), "minutes");
    // Hours and seconds stay 0 in every row, so only the minutes count.
    QCOMPARE(clock.clockHours(), qint16(0));
    QCOMPARE(clock.clockSeconds(), qint16(0));
    QFETCH(double, remaining);
    QVERIFY(qFuzzyCompare(1.0 + clock.remainingTime(), 1.0 + remaining));
    QTEST(label, "label");
    QTEST(label == clock.endTestText(), "timeUp");
}

// No application object is made, since these tests need none.
QTEST_APPLESS_MAIN(TestClock)
#include "test_clock.moc"
