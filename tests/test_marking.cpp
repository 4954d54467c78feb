/*
 * Checks the answer key and the marking rules. The built-in 36-slot key, reached through ExamPaper
 * and builtInKey, is compared row by row with answerKey. isSlotScored and markSheet are driven
 * through a reader callback that returns 1 for a ticked box, so the tests can record which boxes
 * are read and in what order. A three-slot key built here confirms that marking, section scores
 * and outlineOf work for any valid key, and that malformed keys and outlines are refused.
 */
#include "ExamPaper.h"
#include "MarkingDecision.h"
#include "PaperKey.h"
#include "PaperOutline.h"
#include "PaperSections.h"
#include "SheetMarking.h"

#include "testing/Ticks.h"

#include <QSet>
#include <QTest>

using namespace varn;
using namespace varn::testing;

class TestMarking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyRows_data();
    void keyRows();
    void keyInvariants();
    void keyFacts();
    void attainableTotals();
    void decision_data();
    void decision();
    void readsInOrderAndStopsAtFirstDecidingBox_data();
    void readsInOrderAndStopsAtFirstDecidingBox();
    void slotOutOfRange();
    void wholeSheet_data();
    void wholeSheet();
    void eachSlotHeardBeforeTheNextIsRead();
    void builtInKeyIsTheDesignedOne();
    void otherKey_data();
    void otherKey();
    void otherKeyBounds();
};

using namespace Qt::StringLiterals;

namespace {

// A paper of three slots in two sections: 第1問 slots 1-2, 第2問 slot 3.
// number, boxes, read, correct, points
AnswerKey threeSlotKey()
{
    // Section 1 is worth 40 + 30 = 70 and section 2 is worth 30. Slot 2's correct box 5 is also
    // its last read box, and slot 3 reads all six boxes, which the otherKey rows rely on.
    return AnswerKey({{1, 4, 4, 2, 40}, {2, 5, 5, 5, 30}, {3, 6, 6, 1, 30}},
                     {{1, 1, 2}, {2, 3, 3}});
}

} // namespace

void TestMarking::keyRows_data()
{
    QTest::addColumn<int>("number");
    // Makes one data row per answerKey entry, named after its slot number.
    for (const auto &row : answerKey)
        QTest::newRow(qPrintable(QStringLiteral("slot %1").arg(row.number))) << row.number;
}

void TestMarking::keyRows()
{
    QFETCH(int, number);
    // Indexes answerKey by number - 1, so this relies on the rows of answerKey being in slot order
    // from 1.
    const auto &row = answerKey[std::size_t(number - 1)];
    const AnswerSlot &s = ExamPaper::instance().slot(number);
    QCOMPARE(s.number, row.number);
    QCOMPARE(s.boxCount, row.boxCount);
    QCOMPARE(s.consultedCount, row.consultedCount);
    QCOMPARE(s.correctChoice, row.correctChoice);
    QCOMPARE(s.points, row.points);
}

void TestMarking::keyInvariants()
{
    const auto all = ExamPaper::instance().answerSlots();
    QCOMPARE(all.size(), std::size_t(36));
    int total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AnswerSlot &s = all[i];
        QCOMPARE(s.number, int(i) + 1);
        // At least four boxes are read, and more only when the correct box lies beyond box 4. A
        // correct choice of 2 gives 4 read boxes, and a correct choice of 5 gives 5.
        QCOMPARE(s.consultedCount, std::max(4, s.correctChoice));
        QVERIFY(s.correctChoice <= s.consultedCount && s.consultedCount <= s.boxCount);
        QVERIFY(s.boxCount >= 4 && s.boxCount <= 6);
        QVERIFY(s.points == 2 || s.points == 3);
        total += s.points;
    }
    QCOMPARE(total, ExamPaper::fullScore);
}

void TestMarking::keyFacts()
{
    QList<int> twoPoint, correctSix, correctFive, unreadBoxes;
    for (const AnswerSlot &s : ExamPaper::instance().answerSlots()) {
        if (s.points == 2)
            twoPoint << s.number;
        if (s.correctChoice == 6)
            correctSix << s.number;
        if (s.correctChoice == 5)
            correctFive << s.number;
        // Collects the slots whose panel prints boxes that marking never reads.
        if (s.boxCount > s.consultedCount)
            unreadBoxes << s.number;
    }
    // The lists come out in slot order because answerSlots is walked in order.
    QCOMPARE(twoPoint, (QList<int>{6, 9, 19, 24, 29, 30, 31, 35}));
    QCOMPARE(correctSix, QList<int>{31});
    QCOMPARE(correctFive, (QList<int>{5, 23, 25}));
    QCOMPARE(unreadBoxes, (QList<int>{5, 9, 15, 16, 17, 20, 22, 23, 30, 32, 34}));
}

void TestMarking::attainableTotals()
{
    // Builds every total a sheet can reach by adding each slot's points to every total reachable
    // without it. With eight 2-point slots and twenty-eight 3-point slots (16 + 84 = 100), every
    // total from 0 to 100 is reachable except 1 and 99.
    QSet<int> totals{0};
    for (const AnswerSlot &s : ExamPaper::instance().answerSlots()) {
        // Iterating over a snapshot keeps totals just inserted in this pass from getting the same
        // slot's points a second time.
        const QSet<int> before = totals;
        for (int t : before)
            totals.insert(t + s.points);
    }
    QSet<int> expected;
    for (int t = 0; t <= 100; ++t) {
        if (t != 1 && t != 99)
            expected.insert(t);
    }
    QCOMPARE(totals, expected);
}

void TestMarking::decision_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("scored");

    QTest::newRow("1: none") << 1 << QList<int>{} << false;
    QTest::newRow("1: correct only") << 1 << QList<int>{1} << true;
    // A second tick among the read boxes cancels the correct one.
    QTest::newRow("1: correct and another read box") << 1 << QList<int>{1, 3} << false;
    QTest::newRow("1: wrong box only") << 1 << QList<int>{3} << false;
    QTest::newRow("1: every box") << 1 << QList<int>{1, 2, 3, 4} << false;
    // Slot 5 reads five boxes, so a tick in box 6 is never seen and does not cancel the correct
    // box 5.
    QTest::newRow("5: correct and unread sixth") << 5 << QList<int>{5, 6} << true;
    QTest::newRow("5: correct and fourth") << 5 << QList<int>{5, 4} << false;
    QTest::newRow("5: unread sixth only") << 5 << QList<int>{6} << false;
    // Slot 15's correct box is 2 and it reads only boxes 1 to 4, so ticks in boxes 5 and 6 are
    // ignored.
    QTest::newRow("15: correct and unread fifth") << 15 << QList<int>{2, 5} << true;
    QTest::newRow("15: correct and unread fifth, sixth") << 15 << QList<int>{2, 5, 6} << true;
    QTest::newRow("15: correct and fourth") << 15 << QList<int>{2, 4} << false;
    QTest::newRow("15: unread boxes only") << 15 << QList<int>{5, 6} << false;
    // Slot 31's correct box is 6, so all six of its boxes are read and a tick in box 5 counts
    // against it.
    QTest::newRow("31: sixth only") << 31 << QList<int>{6} << true;
    QTest::newRow("31: sixth and fifth") << 31 << QList<int>{6, 5} << false;
    QTest::newRow("31: fifth only") << 31 << QList<int>{5} << false;
}

void TestMarking::decision()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, ticked);
    QFETCH(bool, scored);
    const AnswerSlot &s = ExamPaper::instance().slot(slot);
    const bool result = isSlotScored(s, [&](int index) {
        // QVERIFY2 returns void on failure, so it sits in an inner lambda inside this
        // int-returning reader. It fails the test if marking asks for box 0 or for a box past
        // consultedCount.
        [&] { QVERIFY2(index >= 1 && index <= s.consultedCount, "read a box it must not"); }();
        return ticked.contains(index) ? 1 : 0;
    });
    QCOMPARE(result, scored);
}

void TestMarking::readsInOrderAndStopsAtFirstDecidingBox_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("reads");

    // Slot 1's correct box is 1, so finding it unticked decides the slot after a single read.
    QTest::newRow("correct box unticked decides at once") << 1 << QList<int>{} << QList<int>{1};
    QTest::newRow("right answer reads all read boxes")
        << 15 << QList<int>{2} << QList<int>{1, 2, 3, 4};
    QTest::newRow("wrong tick before the correct box")
        << 31 << QList<int>{3, 6} << QList<int>{1, 2, 3};
}

void TestMarking::readsInOrderAndStopsAtFirstDecidingBox()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, reads);
    QList<int> seen;
    isSlotScored(ExamPaper::instance().slot(slot), [&](int index) {
        seen << index;
        return ticked.contains(index) ? 1 : 0;
    });
    QCOMPARE(seen, reads);
}

void TestMarking::slotOutOfRange()
{
    // Slot numbers run from 1 to 36, so both neighbours outside that range throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ExamPaper::instance().slot(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ExamPaper::instance().slot(37));
}

void TestMarking::wholeSheet_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("wrongSlots"); // every other slot is scored

    // With nothing ticked, all 36 slots are wrong.
    QTest::newRow("nothing ticked") << Ticks{} << 0 << allSlotsExcept({});
    QTest::newRow("every slot right") << allCorrectExcept({}) << 100 << QList<int>{};
    // Slot 6 is worth 2 points and slot 1 is worth 3, so the totals are 98 and 97.
    QTest::newRow("all right but slot 6") << allCorrectExcept({6}) << 98 << QList<int>{6};
    QTest::newRow("all right but slot 1") << allCorrectExcept({1}) << 97 << QList<int>{1};
    Ticks extra = allCorrectExcept({});
    // Slot 15 box 5 and slot 5 box 6 lie beyond the boxes read and change nothing. Slot 31 reads
    // box 5, which costs its 2 points, giving 98.
    extra << qMakePair(15, 5) << qMakePair(5, 6) << qMakePair(31, 5);
    QTest::newRow("boxes above those read do not count, box 6 of slot 31 is read")
        << extra << 98 << QList<int>{31};
    QTest::newRow("slot 1 alone") << Ticks{{1, 1}} << 3 << allSlotsExcept({1});
}

void TestMarking::wholeSheet()
{
    QFETCH(Ticks, ticks);
    QFETCH(QList<int>, wrongSlots);
    const SheetResult sheet = markSheet(builtInKey(), [&ticks](int slot, int box) {
        return ticks.contains(qMakePair(slot, box)) ? 1 : 0;
    });
    QTEST(sheet.total, "total");
    int sum = 0;
    for (int n = 1; n <= 36; ++n) {
        const SlotResult &r = sheet.slots[std::size_t(n - 1)];
        QCOMPARE(r.slot, n);
        QCOMPARE(r.scored, !wrongSlots.contains(n));
        // A scored slot earns exactly its key points, and an unscored one earns 0.
        QCOMPARE(r.pointsScored, r.scored ? answerKey[std::size_t(n - 1)].points : 0);
        sum += r.pointsScored;
    }
    QCOMPARE(sum, sheet.total);
}

void TestMarking::eachSlotHeardBeforeTheNextIsRead()
{
    QStringList events;
    markSheet(
        builtInKey(),
        [&events](int slot, int) {
            events << QStringLiteral("read %1").arg(slot);
            return 0;
        },
        [&events](const SlotResult &r) { events << QStringLiteral("marked %1").arg(r.slot); });
    // removeDuplicates keeps only the first "read n" of each slot. The comparison then checks that
    // each slot's first read comes after the previous slot's "marked" event and before its own.
    events.removeDuplicates();
    QStringList expected;
    for (int n = 1; n <= 36; ++n)
        expected << QStringLiteral("read %1").arg(n) << QStringLiteral("marked %1").arg(n);
    QCOMPARE(events, expected);
}

void TestMarking::builtInKeyIsTheDesignedOne()
{
    const AnswerKey &key = builtInKey();
    QCOMPARE(key.slotCount(), 36);
    for (const KeyRow &row : answerKey) {
        const AnswerSlot &s = key.slot(row.number);
        QCOMPARE(s.number, row.number);
        QCOMPARE(s.boxCount, row.boxCount);
        QCOMPARE(s.consultedCount, row.consultedCount);
        QCOMPARE(s.correctChoice, row.correctChoice);
        QCOMPARE(s.points, row.points);
    }
    // The sections as the paper prints them: 1-7, 8-14, 15-21, 22-28, 29-36.
    const int last[] = {7, 14, 21, 28, 36};
    QCOMPARE(key.sectionCount(), 5);
    int first = 1;
    for (int n = 1; n <= 5; ++n) {
        const KeySection &section = key.sections()[std::size_t(n - 1)];
        QCOMPARE(section.number, n);
        QCOMPARE(section.firstSlot, first);
        QCOMPARE(section.lastSlot, last[n - 1]);
        // Section titles come from designedOutline and follow the 第N問 pattern.
        QCOMPARE(designedOutline().sectionTitle(n), QStringLiteral("第%1問").arg(n));
        int full = 0;
        for (int slot = first; slot <= last[n - 1]; ++slot) {
            full += answerKey[std::size_t(slot - 1)].points;
            QCOMPARE(key.sectionOfSlot(slot), n);
        }
        QCOMPARE(key.sectionFullScore(n), full);
        // The next section starts right after this one's last slot, so the sections must leave no
        // gap.
        first = last[n - 1] + 1;
    }
    QCOMPARE(key.fullScore(), 100);
}

void TestMarking::otherKey_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QList<int>>("wrongSlots");

    // Nothing ticked loses all three slots, so both section scores are 0.
    QTest::newRow("nothing ticked") << Ticks{} << 0 << QList<int>{0, 0} << QList<int>{1, 2, 3};
    QTest::newRow("every slot right")
        << Ticks{{1, 2}, {2, 5}, {3, 1}} << 100 << QList<int>{70, 30} << QList<int>{};
    // Box 1 is wrong for slot 1, whose correct box is 2. That loses 40 points and leaves 30 in
    // each section.
    QTest::newRow("slot 1 wrong") << Ticks{{1, 1}, {2, 5}, {3, 1}} << 60 << QList<int>{30, 30}
                                  << QList<int>{1};
    // Box 4 is read for slot 2, so ticking it alongside the correct box 5 loses the slot's 30
    // points from section 1.
    QTest::newRow("box 5 of slot 2 is the right one, box 4 beside it is read")
        << Ticks{{1, 2}, {2, 4}, {2, 5}, {3, 1}} << 70 << QList<int>{40, 30} << QList<int>{2};
    // Slot 3 reads all six boxes, so the extra tick in box 6 empties section 2.
    QTest::newRow("box 6 of slot 3 is read")
        << Ticks{{1, 2}, {2, 5}, {3, 1}, {3, 6}} << 70 << QList<int>{70, 0} << QList<int>{3};
}

void TestMarking::otherKey()
{
    QFETCH(Ticks, ticks);
    QFETCH(QList<int>, sections);
    QFETCH(QList<int>, wrongSlots);
    const AnswerKey key = threeSlotKey();
    const int points[] = {40, 30, 30};
    QList<int> slotsRead;
    const SheetResult sheet = markSheet(key, [&](int slot, int box) {
        // Records the order in which slots are first read, to check that marking visits slots 1,
        // 2, 3 in turn.
        if (!slotsRead.contains(slot))
            slotsRead << slot;
        return ticks.contains(qMakePair(slot, box)) ? 1 : 0;
    });
    QCOMPARE(slotsRead, (QList<int>{1, 2, 3}));
    QTEST(sheet.total, "total");
    QCOMPARE(sheet.slots.size(), std::size_t(3));
    for (int n = 1; n <= 3; ++n) {
        const SlotResult &r = sheet.slots[std::size_t(n - 1)];
        QCOMPARE(r.slot, n);
        QCOMPARE(r.scored, !wrongSlots.contains(n));
        QCOMPARE(r.pointsScored, r.scored ? points[n - 1] : 0);
    }
    // sectionScores sums the points scored in each section, in section order.
    const std::vector<int> scores = sectionScores(key, sheet);
    QCOMPARE(QList<int>(scores.begin(), scores.end()), sections);
}

void TestMarking::otherKeyBounds()
{
    const AnswerKey key = threeSlotKey();
    QCOMPARE(key.slotCount(), 3);
    QCOMPARE(key.slot(3).boxCount, 6);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, key.slot(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, key.slot(4));
    QCOMPARE(key.sectionOfSlot(3), 2);
    // A slot outside every section maps to section 0, and an unknown section has a full score of
    // 0.
    QCOMPARE(key.sectionOfSlot(4), 0);
    QCOMPARE(key.sectionFullScore(1), 70);
    QCOMPARE(key.sectionFullScore(2), 30);
    QCOMPARE(key.sectionFullScore(3), 0);
    QCOMPARE(key.fullScore(), 100);

    // A key whose slot numbers skip, or whose sections leave a slot out, would read one slot's
    // boxes against another's answer.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             AnswerKey({{1, 4, 4, 1, 50}, {3, 4, 4, 1, 50}}, {{1, 1, 2}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             AnswerKey({{1, 4, 4, 1, 50}, {2, 4, 4, 1, 50}}, {{1, 1, 1}}));
    // Sections that overlap on slot 1 are refused as well.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnswerKey({{1, 4, 4, 1, 50}, {2, 4, 4, 1, 50}},
                                                              {{1, 1, 1}, {2, 1, 2}}));

    // The outline names the key's slots and sections, one each, and takes its full scores and
    // identity from the key.
    const PaperOutline outline =
        outlineOf(key, u"small"_s, u"小テスト"_s, {u"1-1"_s, u"1-2"_s, u"2-1"_s}, {u"A"_s, u"B"_s});
    // The outline's section full scores equal the key's 70 and 30.
    QCOMPARE(outline.sectionFullScores, (std::vector<int>{70, 30}));
    QCOMPARE(outline.identity, paperIdentity(key));
    QCOMPARE(outline.tab(3), u"2-1"_s);
    // A tab asked for past the last slot comes back as an empty string.
    QCOMPARE(outline.tab(4), QString());
    // Two tab names for three slots, or one section name for two sections, is refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             outlineOf(key, {}, {}, {u"1-1"_s, u"1-2"_s}, {u"A"_s, u"B"_s}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             outlineOf(key, {}, {}, {u"1-1"_s, u"1-2"_s, u"2-1"_s}, {u"A"_s}));
}

// The marking tests need no QApplication, so the appless main is enough.
QTEST_APPLESS_MAIN(TestMarking)
#include "test_marking.moc"
