/*
 * Drives an Attempt over the designed key and paper with a FakeClock whose time the tests set, and
 * checks what it keeps: ticks per slot and box, unsure marks, the seconds from Start to each
 * slot's last change, and the ScoredSheet that Score leaves. Table-driven cases replay Step lists
 * through setTicked, start, score and the clock. Other cases check signals, refused input, the
 * slots and minutes a retake opens, and the exam-time helpers that parse minutes, store them in
 * Settings and offer them on the menu. The test and the Attempt share the clock, so changing
 * clock->time between calls is how elapsed time is produced.
 */
#include "Attempt.h"

#include "AnswerKey.h"
#include "testing/DesignedPaper.h"
#include "testing/FakeClock.h"

#include "ExamTime.h"
#include "Retake.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace varn;
using namespace varn::testing;

namespace {

// A step of an attempt, as the student and the clock take it.
struct Step {
    // Tick and Clear use slot and box, At uses only time, and Start and Score use neither, so the
    // helpers below leave the unused fields zero or null.
    enum Kind { Tick, Clear, Start, Score, At } kind;
    int slot = 0;
    int box = 0;
    QTime time{};
};

Step tick(int slot, int box)
{
    return {Step::Tick, slot, box, {}};
}
Step clear(int slot, int box)
{
    return {Step::Clear, slot, box, {}};
}
Step start()
{
    return {Step::Start, 0, 0, {}};
}
Step score()
{
    return {Step::Score, 0, 0, {}};
}
Step at(int h, int m, int s)
{
    return {Step::At, 0, 0, QTime(h, m, s)};
}

// Every slot's correct box ticked, from the key as the paper's designers wrote it.
QList<Step> allCorrect()
{
    // Adds one Tick per row of answerKey, in the key's order, each naming the row's slot and its
    // correct box; the "every slot right" row appends a Score and expects a total of 100.
    QList<Step> steps;
    for (const KeyRow &row : answerKey)
        steps << tick(row.number, row.correctChoice);
    return steps;
}

using Changes = QMap<int, qint64>; // slot → seconds from Start to its last change

} // namespace

// Registers the step list, time and retake types with the meta-type system so QTest data columns
// and QFETCH can carry them.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(varn::ExamTime)
Q_DECLARE_METATYPE(varn::RetakeKind)

class TestAttempt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attempts_data();
    void attempts();
    void panelsHaveTheirBoxesOnly_data();
    void panelsHaveTheirBoxesOnly();
    void scoreStoppedPartWayKeepsNoMarking();
    void observersHearStartScoreAndTimeUp();
    void unsureMarks();
    void retakeSlots_data();
    void retakeSlots();
    void retakeTime_data();
    void retakeTime();
    void retake_data();
    void retake();
    void retakeNamingTooFewSlotsIsRefused();
    void minutesAsWritten_data();
    void minutesAsWritten();
    void settingsAsStored_data();
    void settingsAsStored();
    void timesOffered_data();
    void timesOffered();
    void markingNamesItsPaper();
};

void TestAttempt::attempts_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("marked");      // a marking is kept
    QTest::addColumn<int>("total");        // its total, when kept
    QTest::addColumn<QList<int>>("rings"); // the slots scored, when kept
    // Maps each slot to its expected lastChange in seconds; a slot absent from the map must have
    // no last change at all.
    QTest::addColumn<Changes>("changes");

    // With nothing ticked, a Score still keeps a marking, with total 0 and no slot scored.
    QTest::newRow("nothing ticked")
        << QList<Step>{score()} << true << 0 << QList<int>{} << Changes{};
    QList<int> everySlot;
    for (int n = 1; n <= 36; ++n)
        everySlot << n;
    QTest::newRow("every slot right")
        << (allCorrect() << score()) << true << 100 << everySlot << Changes{};
    QList<int> allBut6 = everySlot;
    allBut6.removeOne(6);
    // Clearing slot 6's correct box drops the total from 100 to 98, so slot 6 is worth 2 points
    // and every other slot keeps its points.
    QTest::newRow("slot 6 cleared again")
        << (allCorrect() << clear(6, 3) << score()) << true << 98 << allBut6 << Changes{};
    // A clear followed by the same tick leaves slot 1 right, worth 3.
    QTest::newRow("ticked, cleared, ticked")
        << QList<Step>{tick(1, 1), clear(1, 1), tick(1, 1), score()} << true << 3 << QList<int>{1}
        << Changes{};
    // Two ticks on slot 1 make it wrong even though box 1 is its correct box.
    QTest::newRow("a second box read makes it wrong")
        << QList<Step>{tick(1, 1), tick(1, 3), score()} << true << 0 << QList<int>{} << Changes{};
    // Slots 5 and 15 each keep a second tick and still score, 3 points each for a total of 6, so a
    // tick in a box the marking does not read is not counted as a second answer.
    QTest::newRow("a box beyond those read does not")
        << QList<Step>{tick(15, 2), tick(15, 5), tick(5, 5), tick(5, 6), score()} << true << 6
        << QList<int>{5, 15} << Changes{};
    // Start drops the kept marking, so lastMarking is empty, while the tick on slot 3 survives.
    QTest::newRow("Start forgets the marking, not the ticks")
        << QList<Step>{tick(3, 3), score(), start()} << false << 0 << QList<int>{} << Changes{};
    // A Score after that Start marks the surviving tick again, for a total of 3.
    QTest::newRow("the ticks stay for the next Score")
        << QList<Step>{tick(3, 3), score(), start(), score()} << true << 3 << QList<int>{3}
        << Changes{};
    // Traced: slot 2's tick at 9:59 comes before Start at 10:00:00, so it has no change time. Slot
    // 3 ticked at 10:00:30 gives 30. Slot 4's tick and clear at 10:02:05 are overtaken by its tick
    // of box 2 at 10:03:00, giving 180. Ticking slot 3's box 3 again changes nothing, so slot 3
    // stays at 30. Box 1 is wrong for slot 2, so only slots 3 and 4 score, 6 in all.
    QTest::newRow("each slot's last change from Start")
        << QList<Step>{at(9, 59, 0), tick(2, 1),   at(10, 0, 0), start(),     at(10, 0, 30),
                       tick(3, 3),   at(10, 2, 5), tick(4, 1),   clear(4, 1), at(10, 3, 0),
                       tick(4, 2),   tick(3, 3),   score()}
        << true << 6 << QList<int>{3, 4} << Changes{{3, 30}, {4, 180}};
    // Ticking an already ticked box at 10:00:50 is not a change, so slot 7 keeps 20.
    QTest::newRow("a change to what is already ticked is none")
        << QList<Step>{start(), at(10, 0, 20), tick(7, 2), at(10, 0, 50), tick(7, 2), score()}
        << true << 3 << QList<int>{7} << Changes{{7, 20}};
    // A second Start forgets both the marking and the change time recorded after the first Start.
    QTest::newRow("Start forgets the change times")
        << QList<Step>{start(), at(10, 0, 20), tick(7, 2), start()} << false << 0 << QList<int>{}
        << Changes{};
}

void TestAttempt::attempts()
{
    QFETCH(QList<Step>, steps);
    QFETCH(bool, marked);
    QFETCH(int, total);
    QFETCH(QList<int>, rings);
    QFETCH(Changes, changes);

    // The test keeps its own handle on the clock so that At steps can move the time the Attempt
    // reads.
    auto clock = std::make_shared<FakeClock>();
    Attempt attempt(clock, designedKey(), designedPaper());
    // Steps run in list order, and the order matters because each change time is read from the
    // clock at the moment its tick happens.
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Tick:
            attempt.setTicked(step.slot, step.box, true);
            break;
        case Step::Clear:
            attempt.setTicked(step.slot, step.box, false);
            break;
        case Step::Start:
            attempt.start();
            break;
        case Step::Score:
            attempt.score();
            break;
        case Step::At:
            clock->time = step.time;
            break;
        }
    }

    // lastMarking is an optional that holds the ScoredSheet of the last completed Score.
    QCOMPARE(attempt.lastMarking().has_value(), marked);
    if (marked) {
        const ScoredSheet &sheet = *attempt.lastMarking();
        QCOMPARE(sheet.marking.total, total);
        QList<int> scored;
        // Collects the scored slots in the order the marking lists them, so rings must use that
        // order, which is ascending in every row here.
        for (const SlotResult &slot : sheet.marking.slots) {
            if (slot.scored)
                scored << slot.slot;
        }
        QCOMPARE(scored, rings);
        // The boxes kept with the marking are the ticks as they stood.
        for (int n = 1; n <= 36; ++n)
            QCOMPARE(sheet.ticked[static_cast<std::size_t>(n - 1)], attempt.tickedBoxes(n));
    }
    // Every slot from 1 to 36 is checked, so a change time on any unexpected slot fails the row.
    for (int n = 1; n <= 36; ++n) {
        const std::optional<qint64> change = attempt.lastChange(n);
        QCOMPARE(change.has_value(), changes.contains(n));
        if (change)
            QCOMPARE(*change, changes.value(n));
    }
}

void TestAttempt::panelsHaveTheirBoxesOnly_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("exists");
    // The panels' box counts, as the answer sheet's layout has them.
    for (const KeyRow &row : answerKey) {
        // Rows are named by the slot number plus a suffix, and each key row adds two rows: its
        // last box, which must exist, and the box after it, which must not.
        const QByteArray name = QByteArray::number(row.number);
        QTest::newRow(name + " last") << row.number << row.boxCount << true;
        QTest::newRow(name + " past the last") << row.number << row.boxCount + 1 << false;
    }
    // Box 0, slot 0 and slot 37 lie outside the 1-based ranges of boxes and of the 36 slots.
    QTest::newRow("box 0") << 1 << 0 << false;
    QTest::newRow("slot 0") << 0 << 1 << false;
    QTest::newRow("slot 37") << 37 << 1 << false;
}

void TestAttempt::panelsHaveTheirBoxesOnly()
{
    QFETCH(int, slot);
    QFETCH(int, box);
    QFETCH(bool, exists);

    Attempt attempt(std::make_shared<FakeClock>(), designedKey(), designedPaper());
    // On a fresh attempt, an existing box reads back as ticked once set, and it is the only box
    // tickedBoxes lists.
    if (exists) {
        attempt.setTicked(slot, box, true);
        QVERIFY(attempt.isTicked(slot, box));
        QCOMPARE(attempt.tickedBoxes(slot), QList<int>{box});
        return;
    }
    // A missing box is refused on write and on read, and the NoSuchBox thrown names the slot and
    // box that were asked for.
    QVERIFY_THROWS_EXCEPTION(NoSuchBox, attempt.setTicked(slot, box, true));
    // try/catch is used instead of the throw macro so the exception's fields can be checked.
    try {
        (void)attempt.isTicked(slot, box);
        QFAIL("a box the panel does not have was read");
    } catch (const NoSuchBox &missing) {
        QCOMPARE(missing.slot(), slot);
        QCOMPARE(missing.index(), box);
    }
}

void TestAttempt::scoreStoppedPartWayKeepsNoMarking()
{
    Attempt attempt(std::make_shared<FakeClock>(), designedKey(), designedPaper());
    attempt.setTicked(1, 1, true);
    attempt.score();
    // A first, complete Score leaves a marking, which the failed Score must then remove.
    QVERIFY(attempt.lastMarking());
    // The spies are made after the first Score, so they count only what the failed Score emits.
    QSignalSpy scored(&attempt, &Attempt::scored);
    QSignalSpy cleared(&attempt, &Attempt::markingCleared);

    // The window fails to show slot 20's mark: the slots before it were heard, none after.
    QList<int> heard;
    // Score calls this once per SlotResult, in slot order, and an exception thrown here aborts the
    // Score and propagates out of score.
    const auto failAt20 = [&heard](const SlotResult &result) {
        heard << result.slot;
        if (result.slot == 20)
            throw std::runtime_error("mark 20 is missing");
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, attempt.score(failAt20));
    QCOMPARE(heard.size(), 20);
    QCOMPARE(heard.last(), 20);
    // After the abort the earlier marking is gone as well: markingCleared is emitted once, scored
    // is never emitted, and no scoring time is recorded.
    QVERIFY(!attempt.lastMarking());
    QCOMPARE(scored.size(), 0);
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!attempt.scoredAt());
}

void TestAttempt::observersHearStartScoreAndTimeUp()
{
    // The clock starts at 10:00:30, which becomes the Start time that timeUsed is measured from
    // below.
    auto clock = std::make_shared<FakeClock>(QTime(10, 0, 30));
    Attempt attempt(clock, designedKey(), designedPaper());
    QSignalSpy started(&attempt, &Attempt::started);
    QSignalSpy scored(&attempt, &Attempt::scored);
    QSignalSpy timeUp(&attempt, &Attempt::timeUp);

    // A Score before any Start: marked, untimed, no time used.
    attempt.score();
    QCOMPARE(scored.size(), 1);
    QVERIFY(!attempt.startedAt());
    QVERIFY(!attempt.timeLimit());
    QVERIFY(!attempt.timeUsed());

    // Start records the clock's date and time and uses the time choice as its limit; no choice is
    // set here, and a fresh attempt gives 1 minute.
    attempt.start();
    QCOMPARE(started.size(), 1);
    QCOMPARE(attempt.startedAt(), QDateTime(clock->date, QTime(10, 0, 30)));
    QCOMPARE(attempt.timeLimit(), std::optional<int>(1));
    QCOMPARE(attempt.countdown().labelText(), QStringLiteral("0:01"));
    // tick takes the current second and only second 0 counts a minute down, so 31 returns false
    // and leaves the label, while 0 returns true and brings the label to 0:00.
    QVERIFY(!attempt.tick(31));
    QVERIFY(attempt.tick(0));
    QCOMPARE(attempt.countdown().labelText(), QStringLiteral("0:00"));
    // timeRanOut emits timeUp once and marks the attempt as timed out.
    attempt.timeRanOut();
    QCOMPARE(timeUp.size(), 1);
    QVERIFY(attempt.timedOut());

    // Scoring at 10:01:40 gives a timeUsed of 70, the seconds since the 10:00:30 Start, and a
    // Score after time-up leaves timedOut set.
    clock->time = QTime(10, 1, 40);
    attempt.score();
    QCOMPARE(scored.size(), 2);
    QCOMPARE(attempt.timeUsed(), std::optional<qint64>(70));
    QVERIFY(attempt.timedOut());

    // The next Start begins afresh.
    attempt.start();
    QVERIFY(!attempt.timedOut());
    QVERIFY(!attempt.scoredAt());
}

void TestAttempt::minutesAsWritten_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("minutes"); // 0: refused
    // Only plain decimal digits from 1 to 600 are accepted; zero, 601, signs, decimals, units, a
    // leading space and values beyond int range are all refused.
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("60") << QByteArray("60") << 60;
    QTest::newRow("600") << QByteArray("600") << 600;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("601") << QByteArray("601") << 0;
    QTest::newRow("abc") << QByteArray("abc") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("-5") << QByteArray("-5") << 0;
    QTest::newRow("+5") << QByteArray("+5") << 0;
    QTest::newRow("1.5") << QByteArray("1.5") << 0;
    QTest::newRow("60 minutes") << QByteArray("60m") << 0;
    QTest::newRow("a space first") << QByteArray(" 60") << 0;
    QTest::newRow("too large for int") << QByteArray("99999999999") << 0;
}

void TestAttempt::minutesAsWritten()
{
    QFETCH(QByteArray, text);
    QFETCH(int, minutes);
    // The QByteArray is passed as a string_view of its exact size, so the empty row gives an empty
    // view, and value_or(0) turns a refusal into the column's 0.
    const std::optional<int> parsed =
        examtime::parseMinutes(std::string_view(text.constData(), text.size()));
    QCOMPARE(parsed.value_or(0), minutes);
}

void TestAttempt::settingsAsStored_data()
{
    QTest::addColumn<QByteArray>("file"); // the settings file's bytes; null: no file
    QTest::addColumn<ExamTime>("loaded");
    // A missing file, an out-of-range value, a non-numeric value and an unreadable file all load
    // as 1 minute, while minutes=none loads as the untimed ExamTime().
    QTest::newRow("no file") << QByteArray() << ExamTime(1);
    QTest::newRow("90") << QByteArray("[exam]\nminutes=90\n") << ExamTime(90);
    QTest::newRow("no limit") << QByteArray("[exam]\nminutes=none\n") << ExamTime();
    QTest::newRow("out of range") << QByteArray("[exam]\nminutes=0\n") << ExamTime(1);
    QTest::newRow("not a number") << QByteArray("[exam]\nminutes=soon\n") << ExamTime(1);
    // Passing the length keeps the bytes after the embedded zeros, which a constructor without a
    // length would stop at.
    QTest::newRow("not settings") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16) << ExamTime(1);
}

void TestAttempt::settingsAsStored()
{
    QFETCH(QByteArray, file);
    QFETCH(ExamTime, loaded);
    // Each row gets its own temporary directory, so one row's file cannot affect another row; the
    // path is nested, so mkpath creates its folders before the file is written.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/varn/varn.conf"));
    // A null array means that no file is written at all; isNull, not isEmpty, tells the two cases
    // apart.
    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    // Settings is built after the file is written, so it reads the row's bytes.
    const Settings settings(path);
    QCOMPARE(examtime::remembered(settings), loaded);
    // What is saved is what is loaded next, whatever was there.
    for (const ExamTime &time : {ExamTime(), ExamTime(600), ExamTime(1)}) {
        // Each saved value is read back through a new Settings on the same path, so it must come
        // back from the stored file through a fresh object.
        QVERIFY(settings.setExamTime(time));
        QCOMPARE(examtime::remembered(Settings(path)), time);
    }
}

void TestAttempt::timesOffered_data()
{
    QTest::addColumn<ExamTime>("time");
    QTest::addColumn<QString>("caption"); // the menu's; empty: chosen through その他
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("shortText"); // the history's
    // Only 1, 60, 78 and 90 minutes and no limit have a menu choice; 45 and 600 do not, so
    // choiceFor returns null for them.
    QTest::newRow("designed") << ExamTime(1) << "1分"
                              << "mnuTime1"
                              << "1分";
    QTest::newRow("real exam") << ExamTime(60) << "60分（本試験）"
                               << "mnuTime60"
                               << "60分（本試験）";
    QTest::newRow("1.3 times") << ExamTime(78) << "78分（1.3倍）"
                               << "mnuTime78"
                               << "78分（1.3倍）";
    QTest::newRow("1.5 times") << ExamTime(90) << "90分（1.5倍）"
                               << "mnuTime90"
                               << "90分（1.5倍）";
    QTest::newRow("no limit") << ExamTime() << "時間制限なし"
                              << "mnuTimeNone"
                              << "なし";
    QTest::newRow("45: other") << ExamTime(45) << ""
                               << ""
                               << "";
    QTest::newRow("600: other") << ExamTime(600) << ""
                                << ""
                                << "";
}

void TestAttempt::timesOffered()
{
    QFETCH(ExamTime, time);
    QFETCH(QString, caption);
    // choiceFor returns a pointer to a menu entry or nullptr, and an empty caption in the data
    // stands for the nullptr case.
    const examtime::Choice *choice = examtime::choiceFor(time);
    QCOMPARE(choice != nullptr, !caption.isEmpty());
    if (!choice)
        return;
    QCOMPARE(choice->caption, caption);
    // QTEST compares the value with the current row's column of that name, so these two columns
    // need no QFETCH.
    QTEST(choice->objectName.toString(), "objectName");
    QTEST(choice->shortText.toString(), "shortText");
}

void TestAttempt::unsureMarks()
{
    Attempt attempt(std::make_shared<FakeClock>(), designedKey(), designedPaper());
    QSignalSpy changed(&attempt, &Attempt::unsureChanged);
    attempt.setUnsure(4, true);
    // Setting slot 4 unsure a second time emits nothing, and slots 0 and 37 are ignored without a
    // throw, so only slots 4 and 36 change, giving two signals.
    attempt.setUnsure(4, true);
    attempt.setUnsure(36, true);
    attempt.setUnsure(0, true);
    attempt.setUnsure(37, true);
    QVERIFY(attempt.isUnsure(4));
    QVERIFY(attempt.isUnsure(36));
    QVERIFY(!attempt.isUnsure(5));
    QVERIFY(!attempt.isUnsure(0));
    QVERIFY(!attempt.isUnsure(37));
    QCOMPARE(changed.size(), 2);

    // Score keeps them with the marking, every slot open in a full attempt.
    const ScoredSheet &sheet = attempt.score();
    // The sheet holds one unsure flag and one open flag per slot, 36 of each, and with no retake
    // every slot is open.
    QCOMPARE(sheet.unsure.size(), std::size_t(36));
    QCOMPARE(sheet.open, std::vector<bool>(36, true));
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(bool(sheet.unsure[static_cast<std::size_t>(n - 1)]), n == 4 || n == 36);

    // Start clears them, and says so for each, so the tabs lose their marks.
    changed.clear();
    attempt.start();
    QVERIFY(!attempt.isUnsure(4));
    QVERIFY(!attempt.isUnsure(36));
    QCOMPARE(changed.size(), 2);
    // The signal's second argument is the new flag, which is false after Start.
    QCOMPARE(changed.at(0).at(1).toBool(), false);
}

void TestAttempt::retakeSlots_data()
{
    QTest::addColumn<RetakeKind>("kind");
    QTest::addColumn<QList<bool>>("scored");
    QTest::addColumn<QList<bool>>("unsure");
    QTest::addColumn<QList<bool>>("open");

    // Five slots, with 1, 3 and 5 right. Wrong opens only the unscored slots 2 and 4, while
    // WrongAndUnsure also opens slot 1, which is right but unsure, giving true, true, false, true,
    // false.
    const QList<bool> scored{true, false, true, false, true};
    QTest::newRow("wrong") << RetakeKind::Wrong << scored
                           << QList<bool>{true, true, false, false, false}
                           << QList<bool>{false, true, false, true, false};
    QTest::newRow("wrong and unsure")
        << RetakeKind::WrongAndUnsure << scored << QList<bool>{true, true, false, false, false}
        << QList<bool>{true, true, false, true, false};
    // An empty unsure list counts as no slot unsure, giving the same result as Wrong.
    QTest::newRow("no unsure marks kept") << RetakeKind::WrongAndUnsure << scored << QList<bool>{}
                                          << QList<bool>{false, true, false, true, false};
    QTest::newRow("all right and sure") << RetakeKind::WrongAndUnsure << QList<bool>{true, true}
                                        << QList<bool>{false, false} << QList<bool>{false, false};
}

void TestAttempt::retakeSlots()
{
    QFETCH(RetakeKind, kind);
    QFETCH(QList<bool>, scored);
    QFETCH(QList<bool>, unsure);
    QFETCH(QList<bool>, open);

    SheetResult marking;
    // The list is cleared first so the marking holds only the slots built here, numbered from 1,
    // with each scored slot given 3 and each other slot 0.
    marking.slots.clear();
    for (int n = 1; n <= scored.size(); ++n)
        marking.slots.push_back({n, scored[n - 1], scored[n - 1] ? 3 : 0});
    // The unsure list is copied into a vector<bool>, the form that retakeSlots takes.
    const std::vector<bool> opened =
        varn::retakeSlots(kind, marking, std::vector<bool>(unsure.begin(), unsure.end()));
    QCOMPARE(QList<bool>(opened.begin(), opened.end()), open);
}

void TestAttempt::retakeTime_data()
{
    QTest::addColumn<ExamTime>("chosen");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("all");
    QTest::addColumn<ExamTime>("time");

    // The limit is the chosen minutes times open over all, rounded up and never below 1: 60·9/36 =
    // 15; 60·10/36 ≈ 16.7 → 17; 78/36 ≈ 2.2 → 3; 600·35/36 ≈ 583.3 → 584; with none open, the
    // 1-minute floor applies.
    QTest::newRow("60 minutes, 9 of 36") << ExamTime(60) << 9 << 36 << ExamTime(15);
    QTest::newRow("rounded up") << ExamTime(60) << 10 << 36 << ExamTime(17);
    QTest::newRow("78 minutes, 1 of 36") << ExamTime(78) << 1 << 36 << ExamTime(3);
    QTest::newRow("never under a minute") << ExamTime(1) << 1 << 36 << ExamTime(1);
    QTest::newRow("none open") << ExamTime(60) << 0 << 36 << ExamTime(1);
    QTest::newRow("all open") << ExamTime(90) << 36 << 36 << ExamTime(90);
    QTest::newRow("the longest time") << ExamTime(600) << 35 << 36 << ExamTime(584);
    // An untimed choice stays untimed however many slots are open.
    QTest::newRow("untimed") << ExamTime() << 9 << 36 << ExamTime();
}

void TestAttempt::retakeTime()
{
    QFETCH(ExamTime, chosen);
    QFETCH(int, open);
    QFETCH(int, all);
    QFETCH(ExamTime, time);

    QCOMPARE(varn::retakeTime(chosen, open, all), time);
}

void TestAttempt::retake_data()
{
    QTest::addColumn<RetakeKind>("kind");
    QTest::addColumn<QList<int>>("locked");
    QTest::addColumn<int>("total");
    QTest::addColumn<ExamTime>("limit");

    // The earlier attempt: slots 1, 6 and 7 right (3 + 2 + 3), 6 and 7 unsure, slot 2 wrong,
    // the rest blank. The 解き直し answers slot 2 rightly and nothing else.
    QTest::newRow("wrong") << RetakeKind::Wrong << QList<int>{1, 6, 7} << 11 << ExamTime(55);
    // With Wrong, the right slots 1, 6 and 7 stay locked and 33 are open, so the limit is 60·33/36
    // = 55 and the total is 8 + 3 for slot 2 = 11. With WrongAndUnsure, the unsure slots 6 and 7
    // open too, leaving only slot 1 locked and 35 open, so the limit is 60·35/36 ≈ 58.3 → 59 and
    // the total is 3 + 3 = 6, since slots 6 and 7 are now blank.
    QTest::newRow("wrong and unsure")
        << RetakeKind::WrongAndUnsure << QList<int>{1} << 6 << ExamTime(59);
}

void TestAttempt::retake()
{
    QFETCH(RetakeKind, kind);
    QFETCH(QList<int>, locked);
    QFETCH(int, total);
    QFETCH(ExamTime, limit);

    auto clock = std::make_shared<FakeClock>();
    Attempt earlier(clock, designedKey(), designedPaper());
    // Box 1 is a wrong answer for slot 2, and the other three ticks are right, worth 3, 2 and 3.
    earlier.setTicked(1, 1, true);
    earlier.setTicked(2, 1, true);
    earlier.setTicked(6, 3, true);
    earlier.setTicked(7, 2, true);
    earlier.setUnsure(6, true);
    earlier.setUnsure(7, true);
    const ScoredSheet from = earlier.score();
    QCOMPARE(from.marking.total, 8);

    Attempt attempt(clock, designedKey(), designedPaper());
    // The time choice is set before the retake and stays at 60 after Start, even though the limit
    // is cut.
    attempt.setTimeChoice(60);
    // The Retake holds the kind, the earlier marking's key, the open flags from retakeSlots and
    // the earlier ticks for each slot.
    attempt.setRetake({kind, QStringLiteral("earlier"),
                       varn::retakeSlots(kind, from.marking, from.unsure), from.ticked});
    QVERIFY(attempt.retake());
    QCOMPARE(attempt.retake()->fromKey, QStringLiteral("earlier"));
    // Setting the retake applies the locked slots' earlier ticks at once, before any Start.
    QCOMPARE(attempt.openSlotCount(), 36 - locked.size());
    for (int n = 1; n <= 36; ++n) {
        QCOMPARE(attempt.isOpen(n), !locked.contains(n));
        // A locked slot shows the earlier ticks; an open one starts blank.
        const QList<int> earlierTicks = from.ticked[static_cast<std::size_t>(n - 1)];
        QCOMPARE(attempt.tickedBoxes(n), locked.contains(n) ? earlierTicks : QList<int>{});
        QVERIFY(!attempt.isUnsure(n));
    }

    attempt.start();
    // Start takes its limit from the retake's shortened time, not from the 60-minute choice.
    QCOMPARE(attempt.timeLimit(), limit);
    QCOMPARE(attempt.timeChoice(), ExamTime(60));
    // The locked slots refuse changes, and Start left their ticks.
    attempt.setTicked(1, 1, false);
    attempt.setTicked(1, 2, true);
    attempt.setUnsure(1, true);
    QCOMPARE(attempt.tickedBoxes(1), QList<int>{1});
    QVERIFY(!attempt.isUnsure(1));
    // Slot 2 is open in both rows; box 4 is its right answer, and slot 2 is the only unsure slot
    // on the sheet.
    attempt.setTicked(2, 4, true);
    attempt.setUnsure(2, true);

    // Score marks the whole sheet: the locked slots count as they were answered.
    const ScoredSheet &sheet = attempt.score();
    QCOMPARE(sheet.marking.total, total);
    for (int n = 1; n <= 36; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        QCOMPARE(bool(sheet.open[at]), !locked.contains(n));
        QCOMPARE(bool(sheet.unsure[at]), n == 2);
    }
}

void TestAttempt::retakeNamingTooFewSlotsIsRefused()
{
    Attempt attempt(std::make_shared<FakeClock>(), designedKey(), designedPaper());
    attempt.setTicked(3, 3, true);
    // Lists of 35 entries, one short of the 36 slots, are refused with invalid_argument.
    Retake retake{RetakeKind::Wrong, {}, std::vector<bool>(35, false), std::vector<QList<int>>(35)};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, attempt.setRetake(retake));
    retake.open.resize(36);
    retake.earlierTicks.resize(36);
    // With the sizes right, an earlier tick on a box that slot 1 lacks is refused with NoSuchBox.
    retake.earlierTicks[0] = {7};
    QVERIFY_THROWS_EXCEPTION(NoSuchBox, attempt.setRetake(retake));
    // Both refusals leave the attempt as it was: no retake, slot 3's tick kept and slot 3 still
    // open.
    QVERIFY(!attempt.retake());
    QCOMPARE(attempt.tickedBoxes(3), QList<int>{3});
    QVERIFY(attempt.isOpen(3));
}

void TestAttempt::markingNamesItsPaper()
{
    // The marking carries the outline the attempt was made with, which names its key.
    Attempt attempt(std::make_shared<FakeClock>(), designedKey(), designedPaper());
    // A Score with nothing ticked still carries the paper outline.
    const ScoredSheet &sheet = attempt.score();
    // The sheet holds the same outline object that designedOutline returns, compared here by
    // address.
    QCOMPARE(sheet.paper.get(), &designedOutline());
    QCOMPARE(sheet.paper->identity, QStringLiteral("96e7c707f99bb607"));

    // An outline of another key would name the attempt's slots and paper wrongly.
    PaperOutline other = designedOutline();
    // One copy changes the identity and another drops a tab, and the constructor refuses each with
    // invalid_argument.
    other.identity = QStringLiteral("0123456789abcdef");
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             Attempt(std::make_shared<FakeClock>(), designedKey(),
                                     std::make_shared<const PaperOutline>(other)));
    PaperOutline fewer = designedOutline();
    fewer.tabs.removeLast();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             Attempt(std::make_shared<FakeClock>(), designedKey(),
                                     std::make_shared<const PaperOutline>(fewer)));
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestAttempt)
#include "test_attempt.moc"
