// 解答・解説: the review window agrees with what Score showed, follows the attempt's state, and
// keeps its 成績表 and table when the 解説 cannot be read.
#include "AnswerKey.h"
#include "testing/DesignedPaper.h"
#include "testing/ExamWindow.h"

#include "Explanations.h"
#include "FrmVarn.h"
#include "History.h"
#include "HistoryWindow.h"
#include "ReviewWindow.h"

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>

#include <cmath>

using namespace varn;
using namespace varn::testing;

using Ticks = QList<QPair<int, int>>; // (slot, box)
// Lets a list of (slot, box) ticks travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Ticks)
Q_DECLARE_METATYPE(varn::RetakeKind)

namespace {

// The built-in paper's id, which its attempts are kept under.
const QString builtInPaperId = QStringLiteral("varn-geography-1");

// The paper's sections by their first and last slots, as the paper prints them.
constexpr std::array<std::pair<int, int>, 5> sectionSlots{
    {{1, 7}, {8, 14}, {15, 21}, {22, 28}, {29, 36}}};
// Indexed by box - 1, so box 1 prints as ① and box 6 as ⑥, the way the table shows boxes.
const QString circled = QStringLiteral("①②③④⑤⑥");

// Slots are numbered from 1; answerKey is indexed from 0.
const KeyRow &key(int slot)
{
    return answerKey[std::size_t(slot - 1)];
}

// Ticks the right box of each slot from first to last inclusive; rightBoxes(6, 36) gives the 31
// ticks of the 85-point row.
Ticks rightBoxes(int first, int last)
{
    Ticks ticks;
    for (int n = first; n <= last; ++n)
        ticks << qMakePair(n, key(n).correctChoice);
    return ticks;
}

QList<int> slotRange(int first, int last)
{
    QList<int> slots_;
    for (int n = first; n <= last; ++n)
        slots_ << n;
    return slots_;
}

// Builds the text the table's ticked column should hold for one slot: its boxes sorted and
// circled. Ticks 6, 1 and 5 on slot 31 give ①⑤⑥, and a slot with no tick gives なし.
QString tickedText(const Ticks &ticks, int slot)
{
    QList<int> boxes;
    for (const auto &[n, box] : ticks) {
        if (n == slot)
            boxes << box;
    }
    std::sort(boxes.begin(), boxes.end());
    QString text;
    for (int box : boxes)
        text += circled.at(box - 1);
    return text.isEmpty() ? QStringLiteral("なし") : text;
}

// outOf(3, 100) gives "3 ／ 100 点", the form used by the total and section labels.
QString outOf(int points, int full)
{
    return QStringLiteral("%1 ／ %2 点").arg(points).arg(full);
}

// Yields null when no review window opens, for example while the menu item is disabled, which
// several tests check for.
ReviewWindow *openReview(ExamWindow &w)
{
    w.form->mnuReview->trigger();
    return qobject_cast<ReviewWindow *>(w.window(windowNames::review));
}

// Reads every column of one row, left to right, for comparison with an expected list.
QStringList rowTexts(QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

// A marking of the designed paper with nothing ticked and nothing scored, to be filled in.
ScoredSheet designedSheet()
{
    // Every slot starts unscored, with no tick, sure and open, like a full attempt with nothing
    // answered; tests then overwrite the slots they need.
    ScoredSheet sheet;
    for (int n = 1; n <= 36; ++n)
        sheet.marking.slots.push_back({n, false, 0});
    sheet.ticked.resize(36);
    sheet.unsure.resize(36, false);
    sheet.open.resize(36, true);
    sheet.paper = testing::designedPaper();
    return sheet;
}

// The designed paper's 解説, as its folder holds them.
Explanations designedExplanations()
{
    // Loads the built-in paper's explanations, which are passed to each ReviewWindow the tests
    // build directly.
    return explanationsOf(*builtInPaper());
}

} // namespace

class TestReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithScore_data();
    void agreesWithScore();
    void followsTheAttempt();
    void exitClosesItAndTheCloseBoxDoesNot();
    void keyboardAndScreenReader();
    void countsFiltersAndRetakes_data();
    void countsFiltersAndRetakes();
    void retakeStartsFromWhatIsShown();
    void showsTheSheetAndTheExplanations();
    void explanationTextIsNeverMarkup();
    void readableUnderLightAndDarkThemes_data();
    void readableUnderLightAndDarkThemes();
};

// Each row gives the ticks clicked, the slots Score should mark right, and the total. An unread
// box beside the right one still scores, while several read boxes make the slot wrong.
void TestReview::agreesWithScore_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QList<int>>("scored");
    QTest::addColumn<int>("total");

    Ticks allWrong;
    // Box 2 when the answer is box 1, otherwise box 1, so every slot gets exactly one wrong tick.
    for (const KeyRow &row : answerKey)
        allWrong << qMakePair(row.number, row.correctChoice == 1 ? 2 : 1);

    QTest::newRow("all right (100)") << rightBoxes(1, 36) << slotRange(1, 36) << 100;
    QTest::newRow("none ticked (0)") << Ticks{} << QList<int>{} << 0;
    QTest::newRow("all wrong (0)") << allWrong << QList<int>{} << 0;
    QTest::newRow("slot 15 ② and unread ⑤") << Ticks{{15, 2}, {15, 5}} << QList<int>{15} << 3;
    QTest::newRow("slot 31 ①⑤⑥, every box read")
        << Ticks{{31, 6}, {31, 1}, {31, 5}} << QList<int>{} << 0;
    QTest::newRow("slot 23 ⑤ and unread ⑥") << Ticks{{23, 5}, {23, 6}} << QList<int>{23} << 3;
    QTest::newRow("85, slots 1-5 left") << rightBoxes(6, 36) << slotRange(6, 36) << 85;
    // Each section is worth 20 points, so the first three sections right give 60.
    QTest::newRow("60, 第1問-第3問") << rightBoxes(1, 21) << slotRange(1, 21) << 60;
    QTest::newRow("40, 第1問-第2問") << rightBoxes(1, 14) << slotRange(1, 14) << 40;
    QTest::newRow("2, slot 6 alone") << Ticks{{6, 3}} << QList<int>{6} << 2;
}

void TestReview::agreesWithScore()
{
    QFETCH(Ticks, ticks);
    QFETCH(QList<int>, scored);
    QFETCH(int, total);

    ExamWindow w;
    // Each tick is a real click, so the sheet is marked the way a student would mark it.
    for (const auto &[slot, box] : ticks)
        w.click(slot, box);
    w.press(w.form->cmd得点);
    // What Score showed.
    QCOMPARE(w.form->lbl得点->caption(), QString::number(total));
    QCOMPARE(w.visibleMarks(), scored);

    ReviewWindow *review = openReview(w);
    QVERIFY(review && review->isVisible());
    QCOMPARE(review->lbl合計->text(), outOf(total, 100));

    for (std::size_t s = 0; s < sectionSlots.size(); ++s) {
        int full = 0;
        int got = 0;
        // Sums each section from the key: full is its possible points, and got counts only the
        // slots Score marked right.
        for (int n = sectionSlots[s].first; n <= sectionSlots[s].second; ++n) {
            full += key(n).points;
            got += scored.contains(n) ? key(n).points : 0;
        }
        QCOMPARE(full, 20);
        QCOMPARE(review->lbl大問[s]->text(), outOf(got, full));
        // The section graph holds scores only once a marking is shown, and each one must match its
        // section label.
        QVERIFY(review->grf大問別得点->scores().has_value());
        QCOMPARE((*review->grf大問別得点->scores())[s], got);
    }

    QTableWidget *table = review->tbl解答;
    QCOMPARE(table->rowCount(), 36);
    QList<int> wrongRows;
    for (const KeyRow &row : answerKey) {
        const int n = row.number;
        const bool right = scored.contains(n);
        // Eight columns: slot number, tab caption, boxes ticked, right box, points, points earned,
        // ○ or ×, and あり since nothing was marked unsure.
        const QStringList expected{QString::number(n),
                                   w.form->SSTab1->tabCaption(n - 1),
                                   tickedText(ticks, n),
                                   circled.at(row.correctChoice - 1),
                                   QString::number(row.points),
                                   QString::number(right ? row.points : 0),
                                   right ? QStringLiteral("○") : QStringLiteral("×"),
                                   QStringLiteral("あり")};
        QCOMPARE(rowTexts(table, n - 1), expected);
        // A wrong row stands out by more than its ×.
        QCOMPARE(table->item(n - 1, 0)->background().style() != Qt::NoBrush, !right);
        if (!right)
            wrongRows << n - 1;
    }

    // Only the wrong rows, and all of them again.
    review->chk誤答のみ->click();
    QList<int> shown;
    for (int r = 0; r < 36; ++r) {
        if (!table->isRowHidden(r))
            shown << r;
    }
    QCOMPARE(shown, wrongRows);
    review->chk誤答のみ->click();
    for (int r = 0; r < 36; ++r)
        QVERIFY(!table->isRowHidden(r));
    QVERIFY(w.errors().isEmpty());
}

void TestReview::followsTheAttempt()
{
    ExamWindow w;
    QAction *item = w.form->mnuReview;
    // The menu's seven actions are checked one by one to fix their order.
    const QList<QAction *> game = w.form->mnuGame->actions();
    QCOMPARE(item->text(), QStringLiteral("解答・解説(&K)"));
    // After the choice of paper and of time, before the history, 問題を印刷 and the separator
    // above Exit.
    QCOMPARE(game.size(), 7);
    QCOMPARE(game.at(0), w.form->mnuPaper);
    QCOMPARE(game.at(1), w.form->mnuTime->menuAction());
    QCOMPARE(game.at(2), item);
    QCOMPARE(game.at(3), w.form->mnuHistory);
    QCOMPARE(game.at(4), w.form->mnuPrint);
    QVERIFY(game.at(5)->isSeparator());
    QCOMPARE(game.at(6), w.form->mnuExit);

    // Loaded, Running, Timed out: nothing to review.
    QVERIFY(!item->isEnabled());
    // The fake clock is set before Start, and tickAt advances it to 9:01:00 so the countdown
    // reaches 0:00.
    w.clock->time = QTime(9, 0, 10);
    w.press(w.form->cmdスタート);
    QVERIFY(!item->isEnabled());
    w.tickAt(QTime(9, 1, 0));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(!item->isEnabled());
    // Triggering the disabled item must not open a review window.
    item->trigger();
    QVERIFY(!w.window(windowNames::review));

    // Scored.
    w.click(1, 1);
    w.press(w.form->cmd得点);
    QVERIFY(item->isEnabled());
    ReviewWindow *review = openReview(w);
    QVERIFY(review && review->isVisible());
    QVERIFY(!review->parentWidget());
    QCOMPARE(review->windowModality(), Qt::NonModal);
    QCOMPARE(review->windowTitle(), QStringLiteral("解答・解説"));
    QCOMPARE(review->lbl合計->text(), outOf(3, 100));
    // Triggering again with the window open reuses it.
    item->trigger();
    QCOMPARE(w.window(windowNames::review), review); // one instance

    // Score again with the window open brings it up to date.
    w.click(2, key(2).correctChoice);
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("6"));
    QCOMPARE(review->lbl合計->text(), outOf(6, 100));
    // Row 1 is slot 2, which is now marked right.
    QCOMPARE(review->tbl解答->item(1, ReviewWindow::MarkColumn)->text(), QStringLiteral("○"));

    // Start closes it, and the item waits for the next Score.
    w.press(w.form->cmdスタート);
    QVERIFY(!item->isEnabled());
    QVERIFY(!w.window(windowNames::review));
    // Start's close is followed by deletion; flushing it lets the title check see no leftover
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList tops = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(tops.cbegin(), tops.cend(), [](QWidget *t) {
        return t->isVisible() && t->windowTitle() == QStringLiteral("解答・解説");
    }));
    QVERIFY(w.errors().isEmpty());

    // A Score that fails part-way offers no review of the earlier marking.
    w.press(w.form->cmd得点);
    QVERIFY(item->isEnabled());
    // Unloading one mark control makes the next Score fail with exactly one reported error.
    w.form->pctマル.unload(20);
    w.press(w.form->cmd得点);
    QCOMPARE(w.errors().size(), 1);
    QVERIFY(!item->isEnabled());
}

void TestReview::exitClosesItAndTheCloseBoxDoesNot()
{
    {
        ExamWindow w;
        w.press(w.form->cmd得点);
        QVERIFY(openReview(w));
        w.form->mnuExit->trigger();
        QVERIFY(!w.window(windowNames::review));
        QVERIFY(!w.window(windowNames::exam));
    }
    ExamWindow w;
    w.press(w.form->cmd得点);
    ReviewWindow *review = openReview(w);
    QVERIFY(review);
    w.form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.window(windowNames::exam));
    // Closing the exam window by its close box leaves the same review window open and visible.
    QCOMPARE(w.window(windowNames::review), review);
    QVERIFY(review->isVisible());
}

void TestReview::keyboardAndScreenReader()
{
    ExamWindow w;
    // Slot 15 gets the right box plus an unread ⑤, so row 14 is right and every other row is
    // wrong.
    w.click(15, 2);
    w.click(15, 5);
    w.press(w.form->cmd得点);
    ReviewWindow *review = openReview(w);
    QVERIFY(review);
    QApplication::setActiveWindow(review);
    QVERIFY(QTest::qWaitForWindowActive(review));

    // Focus starts in the table; Tab goes on to the 解説 and back to the filter.
    QCOMPARE(QApplication::focusWidget(), review->tbl解答);
    // Tab from the table reaches the 解説; two Shift+Tabs from there go back past the table to the
    // filter.
    QTest::keyClick(review->tbl解答, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), review->txt解説);
    QTest::keyClick(review->tbl解答, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(review->tbl解答, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), review->chk誤答のみ);
    QTest::keyClick(review->chk誤答のみ, Qt::Key_Space);
    QVERIFY(review->chk誤答のみ->isChecked());
    // With the filter on, row 0 (wrong) shows and row 14 (right) is hidden.
    QVERIFY(!review->tbl解答->isRowHidden(0) && review->tbl解答->isRowHidden(14));
    QTest::keyClick(review->chk誤答のみ, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(!review->chk誤答のみ->isChecked()); // its access key clicks it after a moment

    // Every access key of the window is its own.
    QStringList keys;
    // Collects the character after the first & in each child's text property, upper-cased so that
    // case alone never makes two keys differ.
    for (const QWidget *child : review->findChildren<QWidget *>()) {
        const QString text = child->property("text").toString();
        const QRegularExpressionMatch key =
            QRegularExpression(QStringLiteral("&([^&])")).match(text);
        if (key.hasMatch())
            keys << key.captured(1).toUpper();
    }
    QCOMPARE(keys.size(), 6); // 解答一覧, 解説, the two filters, the two 解き直し
    keys.removeDuplicates();
    // Removing duplicates leaves six only when all six keys are different.
    QCOMPARE(keys.size(), 6);

    // A cell is told with its column's header; ○ and × in words.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(review->tbl解答);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->role(), QAccessible::Table);
    // Slot 15's ticked cell reads ②⑤, as the table shows.
    QAccessibleInterface *ticked = table->tableInterface()->cellAt(14, ReviewWindow::TickedColumn);
    QVERIFY(ticked && ticked->tableCellInterface());
    QCOMPARE(ticked->text(QAccessible::Name), QStringLiteral("②⑤"));
    const QList<QAccessibleInterface *> headers = ticked->tableCellInterface()->columnHeaderCells();
    // Qt makes the header cell for the caller and keeps no hold of it.
    const auto releaseHeaders = qScopeGuard([&headers] {
        for (QAccessibleInterface *header : headers)
            QAccessible::deleteAccessibleInterface(
                QAccessible::registerAccessibleInterface(header));
    });
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("あなたの解答"));
    QAccessibleInterface *mark = table->tableInterface()->cellAt(14, ReviewWindow::MarkColumn);
    // Slot 15 is right and slot 1 is wrong, so their mark cells read 正解 and 不正解.
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("正解"));
    mark = table->tableInterface()->cellAt(0, ReviewWindow::MarkColumn);
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("不正解"));

    // The 解説: a heading for each slot, the first the document's first child.
    QAccessibleInterface *document = QAccessible::queryAccessibleInterface(review->txt解説);
    // More than 36 children: a heading for each slot plus the text between them.
    QVERIFY(document && document->childCount() > 36);
    QCOMPARE(document->child(0)->role(), QAccessible::Heading);
    QCOMPARE(document->child(0)->text(QAccessible::Name),
             QStringLiteral("第1問　問1（解答番号 1）"));
}

// In the 解き直し row only the open slots 2, 4, 6, 8 and 10 count. Slot 2 is right but unsure, slots
// 4, 6 and 8 are right and sure, slot 10 is wrong and sure, and slot 30's unsure mark falls
// outside, giving 3, 1, 0, 1.
void TestReview::countsFiltersAndRetakes_data()
{
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<QList<int>>("unsure");
    QTest::addColumn<QList<int>>("open"); // empty: a full attempt, every slot open
    // 正解（自信あり）, 正解（自信なし）, 不正解（自信なし）, 不正解（自信あり）
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("summary"); // of a 解き直し; empty for a full attempt

    QTest::newRow("all right, all sure")
        << slotRange(1, 36) << QList<int>{} << QList<int>{} << QList<int>{36, 0, 0, 0} << "";
    // Slots 3 and 4 are right but unsure, and slots 25 to 27 are wrong and unsure. That gives 20 -
    // 2 = 18 right and sure, and 16 - 3 = 13 wrong and sure.
    QTest::newRow("20 right, 5 unsure across") << slotRange(1, 20) << QList<int>{3, 4, 25, 26, 27}
                                               << QList<int>{} << QList<int>{18, 2, 3, 13} << "";
    QTest::newRow("all wrong, all unsure")
        << QList<int>{} << slotRange(1, 36) << QList<int>{} << QList<int>{0, 0, 36, 0} << "";
    QTest::newRow("all right, one unsure")
        << slotRange(1, 36) << QList<int>{5} << QList<int>{} << QList<int>{35, 1, 0, 0} << "";
    // The counts are of the slots it opened: the others hold the earlier answers.
    QTest::newRow("解き直し of 5")
        << slotRange(1, 8) << QList<int>{2, 30} << QList<int>{2, 4, 6, 8, 10}
        << QList<int>{3, 1, 0, 1}
        << "解き直し：解答番号 2、4、6、8、10 の5問を解き直し、そのうち4問が正解です。"
           "ほかの設問は前回の解答のまま採点しています。";
}

void TestReview::countsFiltersAndRetakes()
{
    QFETCH(QList<int>, right);
    QFETCH(QList<int>, unsure);
    QFETCH(QList<int>, open);
    QFETCH(QList<int>, counts);
    QFETCH(QString, summary);

    // Builds the marking by hand rather than through the exam window, so locked slots and unsure
    // marks can be set freely.
    ScoredSheet sheet = designedSheet();
    for (const KeyRow &row : answerKey) {
        const auto at = std::size_t(row.number - 1);
        const bool scored = right.contains(row.number);
        sheet.marking.slots[at] = {row.number, scored, scored ? row.points : 0};
        sheet.marking.total += scored ? row.points : 0;
        // A wrong slot gets the box after its answer, wrapping to 1: an answer of 4 on a four-box
        // panel becomes 1, never the answer itself.
        sheet.ticked[at] = {scored ? row.correctChoice : row.correctChoice % row.boxCount + 1};
        sheet.unsure[at] = unsure.contains(row.number);
        sheet.open[at] = open.isEmpty() || open.contains(row.number);
    }
    // The ReviewWindow is built directly, without the program, and then given the marking.
    ReviewWindow review(testing::designedKey(), testing::designedPaper(), designedExplanations());
    review.showScoredSheet(sheet);
    // Each count label has one character after its number; chopped(1) drops it before toInt.
    QCOMPARE((QList<int>{review.rightSureCount->text().chopped(1).toInt(),
                         review.rightUnsureCount->text().chopped(1).toInt(),
                         review.wrongUnsureCount->text().chopped(1).toInt(),
                         review.wrongSureCount->text().chopped(1).toInt()}),
             counts);
    QCOMPARE(review.wrongSureCount->accessibleName(),
             QStringLiteral("不正解（自信あり）― 思い込み：まず見直す"));
    // isVisibleTo is used because the window itself is never shown.
    QCOMPARE(review.retakeSummary->isVisibleTo(&review), !summary.isEmpty());
    QCOMPARE(review.retakeSummary->text(), summary);

    // The 自信 column: a locked slot of a 解き直し was not answered in it.
    for (int n = 1; n <= 36; ++n) {
        const QString told = review.tbl解答->item(n - 1, ReviewWindow::ConfidenceColumn)->text();
        QCOMPARE(told, !open.isEmpty() && !open.contains(n) ? QStringLiteral("—")
                       : unsure.contains(n)                 ? QStringLiteral("なし")
                                                            : QStringLiteral("あり"));
    }

    // Each filter alone, then both: the rows that are either.
    const auto shownRows = [&] {
        QList<int> shown;
        for (int r = 0; r < 36; ++r) {
            if (!review.tbl解答->isRowHidden(r))
                shown << r + 1;
        }
        return shown;
    };
    QList<int> wrong, doubted, either;
    for (int n = 1; n <= 36; ++n) {
        if (!right.contains(n))
            wrong << n;
        if (unsure.contains(n))
            doubted << n;
        if (!right.contains(n) || unsure.contains(n))
            either << n;
    }
    // Wrong alone gives wrong, adding unsure gives either, dropping wrong leaves doubted, and both
    // off shows all 36: the filters combine as a union.
    review.chk誤答のみ->click();
    QCOMPARE(shownRows(), wrong);
    review.unsureOnly->click();
    QCOMPARE(shownRows(), either);
    review.chk誤答のみ->click();
    QCOMPARE(shownRows(), doubted);
    review.unsureOnly->click();
    QCOMPARE(shownRows(), slotRange(1, 36));

    // A 解き直し is offered when it would open a slot, and asked for by its kind.
    QSignalSpy asked(&review, &ReviewWindow::retakeRequested);
    // Each button is enabled only if its kind would open a slot. Clicking a disabled button emits
    // nothing, so the expected list holds only the enabled kinds, in click order.
    QCOMPARE(review.retakeWrong->isEnabled(), !wrong.isEmpty());
    QCOMPARE(review.retakeWrongAndUnsure->isEnabled(), !either.isEmpty());
    review.retakeWrong->click();
    review.retakeWrongAndUnsure->click();
    QList<RetakeKind> kinds;
    for (const QList<QVariant> &call : asked)
        kinds << call.at(0).value<RetakeKind>();
    QList<RetakeKind> expected;
    if (!wrong.isEmpty())
        expected << RetakeKind::Wrong;
    if (!either.isEmpty())
        expected << RetakeKind::WrongAndUnsure;
    QCOMPARE(kinds, expected);
}

void TestReview::retakeStartsFromWhatIsShown()
{
    // History is kept in a temporary file so the attempts stored here can be read back.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    w.click(1, key(1).correctChoice);
    // Slot 2 gets the box after its answer, wrapping past 4, so the 解き直し of wrong slots opens slot
    // 2 only.
    w.click(2, key(2).correctChoice % 4 + 1);
    w.press(w.form->cmd得点);
    // The attempt's review: a 解き直し of it names its history row.
    ReviewWindow *review = openReview(w);
    QVERIFY(review);
    review->retakeWrong->click();
    // The 解き直し replaces the exam window, so the test's form pointer is refreshed.
    w.form = qobject_cast<FrmVarn *>(w.window(windowNames::exam));
    QVERIFY(w.form && w.program->attempt() && w.program->attempt()->retake());
    History reader(file, History::Access::ReadOnly);
    // The first stored attempt is the scored one, and the 解き直し must name its key.
    const QString first = reader.paperAttempts(builtInPaperId).value.front().key;
    QCOMPARE(w.program->attempt()->retake()->fromKey, first);
    QVERIFY(!w.program->attempt()->isOpen(1));
    QVERIFY(w.program->attempt()->isOpen(2));
    // Scoring the 解き直し stores it, which gives the history its second row.
    w.press(w.form->cmd得点);

    // A stored attempt's review, opened from the history: a 解き直し of that one.
    w.form->mnuHistory->trigger();
    auto *history = qobject_cast<HistoryWindow *>(w.window(windowNames::history));
    QVERIFY(history && history->model().rowCount() == 2);
    history->tbl成績->selectRow(1); // the 解き直し, under its attempt
    history->cmd解答解説->click();
    review = qobject_cast<ReviewWindow *>(w.window(windowNames::review));
    QVERIFY(review && review->retakeSummary->isVisibleTo(review));
    review->retakeWrongAndUnsure->click();
    w.form = qobject_cast<FrmVarn *>(w.window(windowNames::exam));
    const std::vector<AttemptRecord> stored = reader.paperAttempts(builtInPaperId).value;
    // The only stored record with a retake is the first 解き直し. Its origin is the first attempt,
    // while the new 解き直し starts from the record's own key, not the original's.
    const auto retake = std::find_if(stored.begin(), stored.end(),
                                     [](const AttemptRecord &r) { return r.retake.has_value(); });
    QVERIFY(retake != stored.end());
    QCOMPARE(retake->origin, first);
    QCOMPARE(w.program->attempt()->retake()->fromKey, retake->key);
    QCOMPARE(w.program->attempt()->retake()->kind, RetakeKind::WrongAndUnsure);
    QVERIFY(w.errors().isEmpty());
}

void TestReview::showsTheSheetAndTheExplanations()
{
    // Slot 15 right with an unread box, everything else unticked: 3 points.
    ScoredSheet sheet = designedSheet();
    // Index 14 is slot 15. Ticks ② and ⑤, with ② right, give 3 points in section 3.
    sheet.marking.slots[14] = {15, true, 3};
    sheet.marking.total = 3;
    sheet.ticked[14] = {2, 5};

    ReviewWindow review(testing::designedKey(), testing::designedPaper(), designedExplanations());
    review.showScoredSheet(sheet);
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(review.lbl合計->text(), outOf(3, 100));
    QCOMPARE(review.lbl大問[2]->text(), outOf(3, 20));
    QCOMPARE(review.tbl解答->rowCount(), 36);
    // The ticked column shows both boxes even though only ② was read.
    QCOMPARE(rowTexts(review.tbl解答, 14),
             (QStringList{"15", "3-問1-15", "②⑤", "②", "3", "3", "○", "あり"}));

    const QTextDocument *document = review.txt解説->document();
    // The first block is slot 1's heading; slot 15's heading is followed by its right box.
    QCOMPARE(document->firstBlock().text(), QStringLiteral("第1問　問1（解答番号 1）"));
    QVERIFY(
        document->toPlainText().contains(QStringLiteral("第3問　問1（解答番号 15）\n正解　②\n")));

    // A marking of another paper is not shown over this one's.
    ScoredSheet other = sheet;
    // A total of 9 would show if the window accepted this copy.
    other.marking.total = 9;
    PaperOutline changed = designedOutline();
    changed.identity = QStringLiteral("0123456789abcdef");
    other.paper = std::make_shared<const PaperOutline>(changed);
    // The window logs a warning and keeps the earlier total of 3.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not one of this")));
    review.showScoredSheet(other);
    QCOMPARE(review.lbl合計->text(), outOf(3, 100));
}

void TestReview::explanationTextIsNeverMarkup()
{
    // Bold, an entity, an image and a link, all of which must come out as the same literal
    // characters.
    const QString markup =
        QStringLiteral("<b>太字</b> &amp; <img src=\"x.png\"> <a href=\"x\">x</a>");
    Explanations explanations = designedExplanations();
    explanations.slots[0].paragraphs = QStringList{markup};
    ReviewWindow review(testing::designedKey(), testing::designedPaper(), explanations);
    const QTextDocument *document = review.txt解説->document();
    QVERIFY(document->toPlainText().contains(markup));
    // No fragment may carry an image format or a link target; reading the paragraph as rich text
    // would produce both.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QVERIFY(!it.fragment().charFormat().isImageFormat());
            QVERIFY(it.fragment().charFormat().anchorHref().isEmpty());
        }
    }
}

namespace {

// WCAG's contrast ratio of two colours.
qreal contrast(const QColor &a, const QColor &b)
{
    // Each channel is linearised (divided below 0.03928, raised on a power curve above it) and
    // weighted into a relative luminance.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](qreal v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // Adding 0.05 to each luminance keeps the ratio finite for black; white on black gives 1.05 /
    // 0.05 = 21, the highest possible ratio.
    const qreal la = luminance(a) + 0.05;
    const qreal lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

} // namespace

void TestReview::readableUnderLightAndDarkThemes_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    // Three palettes, one light and two dark, each with its own base and text colours.
    QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(235, 235, 235);
    QTest::newRow("dark blue") << QColor(25, 35, 60) << QColor(220, 225, 240);
}

void TestReview::readableUnderLightAndDarkThemes()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);

    ScoredSheet sheet = designedSheet();
    // Only slot 1 is right; rows 1 and 35 are wrong and are checked alongside it.
    sheet.marking.slots[0] = {1, true, 3};
    sheet.marking.total = 3;
    ReviewWindow review(testing::designedKey(), testing::designedPaper(), designedExplanations());
    review.showScoredSheet(sheet);
    // The theme changes while the window shows a marking: its tints follow.
    QPalette palette = review.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    // The palette changes after the marking is shown, so tints fixed at showing time would fail.
    review.setPalette(palette);

    for (int row : {0, 1, 35}) {
        const bool wrong = row != 0;
        for (int column = 0; column < ReviewWindow::ColumnCount; ++column) {
            const QTableWidgetItem *item = review.tbl解答->item(row, column);
            // A cell without its own brush draws in the palette's base and text colours, so those
            // are what get checked.
            const QColor background =
                item->background().style() == Qt::NoBrush ? base : item->background().color();
            const QColor foreground =
                item->foreground().style() == Qt::NoBrush ? text : item->foreground().color();
            // 4.5 is the ratio that WCAG level AA sets for normal text.
            QVERIFY2(contrast(foreground, background) >= 4.5,
                     qPrintable(QStringLiteral("row %1 column %2: %3 on %4")
                                    .arg(row + 1)
                                    .arg(column)
                                    .arg(foreground.name(), background.name())));
            // A wrong answer still stands out from a right one.
            if (wrong)
                QVERIFY(background != base);
        }
    }
}

QTEST_MAIN(TestReview)
#include "test_review.moc"
