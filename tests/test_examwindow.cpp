#include "Session.h"
#include "testing/BuiltPaper.h"
#include "testing/DamagedFile.h"
#include "testing/ExamWindow.h"
#include "testing/Ticks.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace varn;
using namespace varn::testing;

class TestExamWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateAtOpen();
    void score_data();
    void score();
    void ticksSurvivePageChangesAndRepeatPresses();
    void markFollowsChangedTicks();
    void failingScoreStopsPartWay();
    void scoreMakesNoPage();
    void pagesShowTheAttempt();
    void startAfterScore();
    void failingStartStopsPartWay();
    void countdown_data();
    void countdown();
    void realTimerTicksOnTheSecond();
    void scoreDuringCountdownAndAfterTimeUp();
    void tabsChangeOnlyByClickOrKeyboard();
    void pagesOfAnyBoxCountAreAnswered_data();
    void pagesOfAnyBoxCountAreAnswered();
    void tabsAreAccessiblePageTabs();
    void questionPaperPages();
    void unreadableDocumentShowsNotice_data();
    void unreadableDocumentShowsNotice();
    void windowIconOnceShown();
};

void TestExamWindow::stateAtOpen()
{
    ExamWindow w;
    FrmVarn *f = w.form;
    QCOMPARE(f->windowTitle(), QStringLiteral("問題 （Varn）"));
    QVERIFY(f->cmdスタート->isEnabled() && f->cmd得点->isEnabled() && f->cmd合格率->isEnabled());
    QVERIFY(!f->tmr時間->isEnabled());
    QCOMPARE(f->tmr時間->interval(), 1000);
    QCOMPARE(f->lbl秒->caption(), QString());
    QCOMPARE(f->lbl得点->caption(), QString());
    QCOMPARE(w.visibleMarks(), QList<int>{});
    QCOMPARE(f->stbVarn->currentIndex(), 0);
    QCOMPARE(f->SSTab1->currentIndex(), 0);
    QVERIFY(f->MMControl1->isHidden());
    QCOMPARE(f->focusWidget(), f->cmdスタート);

    // Page "1-問1": the frame "答え" with ① to ④, none ticked.
    QCOMPARE(f->SSTab1->tabCaption(0), QStringLiteral("1-問1"));
    QVERIFY(f->frame(1)->isVisible());
    QCOMPARE(f->frame(1)->title(), QStringLiteral("答え"));
    QCOMPARE(f->chkVarn(1).count(), 4);
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(f->chkVarn(1).item(k)->isVisible());
        QCOMPARE(f->chkVarn(1).item(k)->value(), 0);
    }
    QCOMPARE(f->chkVarn(1).item(4)->text(), QStringLiteral("④"));

    QCOMPARE(f->mnuGame->title(), QStringLiteral("ゲーム(&G)"));
    QCOMPARE(f->mnuExit->text(), QStringLiteral("終了(&Q)"));
    QCOMPARE(f->mnuHelp->title(), QStringLiteral("ヘルプ(&H)"));
    QCOMPARE(f->mnuAbout->text(), QStringLiteral("バージョン情報(&A)"));
    QVERIFY(f->mnuExit->shortcut().isEmpty() && f->mnuAbout->shortcut().isEmpty());

    // Focus order, as Tab walks it: Start, the paper, Score, Pass-rate, the answer sheet.
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->cmdスタート->setFocus();
    const QList<QWidget *> members{f->cmdスタート, f->stbVarn, f->cmd得点, f->cmd合格率, f->SSTab1};
    QList<QWidget *> walked{QApplication::focusWidget()};
    for (int i = 0; i < 12 && walked.size() < members.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (members.contains(QApplication::focusWidget()) &&
            walked.last() != QApplication::focusWidget())
            walked << QApplication::focusWidget();
    }
    QCOMPARE(walked, members);
}

void TestExamWindow::score_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QList<int>>("marks");

    QTest::newRow("no ticks") << Ticks{} << "0" << QList<int>{};
    QTest::newRow("every slot right") << allCorrectExcept({}) << "100" << allSlotsExcept({});
    QTest::newRow("all but slot 6 (2 points)")
        << allCorrectExcept({6}) << "98" << allSlotsExcept({6});
    QTest::newRow("all but slot 1 (3 points)")
        << allCorrectExcept({1}) << "97" << allSlotsExcept({1});
    QTest::newRow("slot 1 ① and ③") << Ticks{{1, 1}, {1, 3}} << "0" << QList<int>{};
    QTest::newRow("slot 1 ③") << Ticks{{1, 3}} << "0" << QList<int>{};
    QTest::newRow("slot 1 ①") << Ticks{{1, 1}} << "3" << QList<int>{1};
    QTest::newRow("slot 15 ② and unread ⑤") << Ticks{{15, 2}, {15, 5}} << "3" << QList<int>{15};
    QTest::newRow("slot 15 ② and ④") << Ticks{{15, 2}, {15, 4}} << "0" << QList<int>{};
    QTest::newRow("slot 31 ⑥ and ⑤") << Ticks{{31, 6}, {31, 5}} << "0" << QList<int>{};
    QTest::newRow("slot 31 ⑥") << Ticks{{31, 6}} << "2" << QList<int>{31};
    QTest::newRow("slot 5 ⑤ and unread ⑥") << Ticks{{5, 5}, {5, 6}} << "3" << QList<int>{5};
    QTest::newRow("slot 5 ⑤ and ④") << Ticks{{5, 5}, {5, 4}} << "0" << QList<int>{};
}

void TestExamWindow::score()
{
    QFETCH(Ticks, ticks);
    ExamWindow w;
    for (const auto &[slot, box] : ticks)
        w.click(slot, box);
    // Pressed before any Start: it marks all the same.
    w.press(w.form->cmd得点);
    QTEST(w.form->lbl得点->caption(), "total");
    QTEST(w.visibleMarks(), "marks");
    QVERIFY(w.form->cmdスタート->isEnabled());
    QCOMPARE(w.form->lbl秒->caption(), QString());
    QVERIFY(!w.form->tmr時間->isEnabled());
    QVERIFY(w.errors().isEmpty());
}

void TestExamWindow::ticksSurvivePageChangesAndRepeatPresses()
{
    ExamWindow w;
    w.click(1, 1);
    w.click(2, 4);
    w.click(36, 2);
    w.click(36, 3); // two boxes of one slot stay ticked together
    w.clickTab(w.form->stbVarn, 19);
    w.clickTab(w.form->SSTab1, 0);
    QCOMPARE(w.form->chkVarn(1).item(1)->value(), 1);
    QCOMPARE(w.form->chkVarn(2).item(4)->value(), 1);
    QCOMPARE(w.form->chkVarn(36).item(2)->value(), 1);
    QCOMPARE(w.form->chkVarn(36).item(3)->value(), 1);

    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("6"));
    // A mark set on a page not shown comes into view with its page.
    QVERIFY(!w.form->pctマル.item(2)->isVisible());
    w.clickTab(w.form->SSTab1, 1);
    QVERIFY(w.form->pctマル.item(2)->isVisible());

    // The same ticks give the same result after Start has cleared the read-outs.
    w.press(w.form->cmdスタート);
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("6"));
    QCOMPARE(w.visibleMarks(), (QList<int>{1, 2}));
}

void TestExamWindow::markFollowsChangedTicks()
{
    ExamWindow w;
    w.click(12, 1);
    w.press(w.form->cmd得点);
    QCOMPARE(w.visibleMarks(), QList<int>{12});
    w.click(12, 2);
    w.press(w.form->cmd得点);
    QCOMPARE(w.visibleMarks(), QList<int>{});
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("0"));
}

void TestExamWindow::failingScoreStopsPartWay()
{
    ExamWindow w;
    w.click(1, 1);
    w.click(25, 5);
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("6"));
    w.click(1, 1); // slot 1 now wrong
    w.press(w.form->cmdスタート);
    w.press(w.form->cmd得点);
    w.press(w.form->cmdスタート);
    w.click(1, 1); // and right again

    w.form->pctマル.unload(20);
    w.press(w.form->cmd得点);
    QCOMPARE(w.errors().size(), 1);
    QCOMPARE(w.errors().first().number(), RuntimeError::NoSuchElement);
    // Steps before the failure are done: Start enabled, clock emptied, slots 1-19 marked.
    QVERIFY(w.form->cmdスタート->isEnabled());
    QCOMPARE(w.form->lbl秒->caption(), QString());
    QVERIFY(!w.form->pctマル.item(1)->isHidden());
    // The total was never written: Start emptied it and it stays empty.
    QCOMPARE(w.form->lbl得点->caption(), QString());
    QVERIFY(w.form->pctマル.item(25)->isHidden());
}

namespace {

// The answer-sheet pages the window has made: each page's frame is made with its boxes.
int pagesMade(const FrmVarn *form)
{
    int made = 0;
    for (const QGroupBox *frame : form->findChildren<QGroupBox *>()) {
        if (frame->objectName().startsWith(QLatin1String("Frame")))
            ++made;
    }
    return made;
}

} // namespace

// With a screen reader listening, the same is checked in test_accessibility, where one does.
void TestExamWindow::scoreMakesNoPage()
{
    ExamWindow w;
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("0"));
    // Nor does any page get made behind the student's back while they read the total.
    QTest::qWait(1000);
    QCOMPARE(pagesMade(w.form), 1);
    QVERIFY(w.errors().isEmpty());
}

void TestExamWindow::pagesShowTheAttempt()
{
    ExamWindow w;
    // Ticks the attempt holds before a page is made are on the page when it is shown ...
    w.form->attempt().setTicked(9, 4, true);
    w.clickTab(w.form->SSTab1, 8);
    QCOMPARE(w.form->chkVarn(9).item(4)->value(), int(CheckBox::Checked));
    QCOMPARE(w.form->chkVarn(9).item(3)->value(), int(CheckBox::Unchecked));
    // ... a box clicked is a tick in the attempt, and a change in the attempt is on the box.
    w.click(9, 2);
    QCOMPARE(w.form->attempt().tickedBoxes(9), (QList<int>{2, 4}));
    w.form->attempt().setTicked(9, 4, false);
    QCOMPARE(w.form->chkVarn(9).item(4)->value(), int(CheckBox::Unchecked));
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("0")); // slot 9's answer is ④
    w.click(9, 2);
    w.click(9, 4);
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("2"));
    QCOMPARE(pagesMade(w.form), 2);
}

void TestExamWindow::startAfterScore()
{
    ExamWindow w;
    w.click(3, 3);
    w.click(36, 2);
    w.press(w.form->cmd得点);
    QCOMPARE(w.visibleMarks(), (QList<int>{3, 36}));

    w.press(w.form->cmdスタート);
    QCOMPARE(w.visibleMarks(), QList<int>{});
    QCOMPARE(w.form->lbl得点->caption(), QString());
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
    QVERIFY(!w.form->cmdスタート->isEnabled());
    QVERIFY(w.form->tmr時間->isEnabled());
    QCOMPARE(w.form->chkVarn(3).item(3)->value(), 1);
    // A disabled Start raises no Click.
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
}

void TestExamWindow::failingStartStopsPartWay()
{
    ExamWindow w;
    for (const auto &[slot, box] : allCorrectExcept({}))
        w.click(slot, box);
    w.press(w.form->cmd得点);
    QCOMPARE(w.visibleMarks(), allSlotsExcept({}));

    // Hiding mark 20 fails: the steps before it are done, the ones after it are not.
    w.form->pctマル.unload(20);
    w.press(w.form->cmdスタート);
    QCOMPARE(w.errors().size(), 1);
    QCOMPARE(w.errors().first().number(), RuntimeError::NoSuchElement);
    QVERIFY(w.form->tmr時間->isEnabled());
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
    QVERIFY(!w.form->cmdスタート->isEnabled());
    QCOMPARE(w.form->lbl得点->caption(), QString());
    QList<int> shown;
    for (int n = 1; n <= 36; ++n) {
        if (n != 20 && !w.form->pctマル.item(n)->isHidden())
            shown << n;
    }
    QCOMPARE(shown, (QList<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
}

void TestExamWindow::countdown_data()
{
    QTest::addColumn<int>("startSecond");
    QTest::addColumn<int>("countedTick");
    QTest::newRow("start at second 59") << 59 << 1;
    QTest::newRow("start at second 0") << 0 << 60;
    QTest::newRow("start at second 30") << 30 << 30;
}

void TestExamWindow::countdown()
{
    QFETCH(int, startSecond);
    QFETCH(int, countedTick);
    ExamWindow w;
    const QTime start(10, 41, startSecond);
    w.clock->time = start;
    w.press(w.form->cmdスタート);

    for (int k = 1; k < countedTick; ++k) {
        w.tickAt(start.addSecs(k));
        QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
        QVERIFY(w.form->tmr時間->isEnabled());
    }
    w.tickAt(start.addSecs(countedTick));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(!w.form->tmr時間->isEnabled());
    QVERIFY(!w.form->cmdスタート->isEnabled());

    const QString chime =
        QDir(QStringLiteral(VARN_PROGRAM_DIR)).filePath(QStringLiteral("Zikan.wav"));
    QStringList expected;
    for (int k = 0; k < countedTick; ++k)
        expected << QStringLiteral("Open ") + chime;
    expected << QStringLiteral("Prev") << QStringLiteral("Play");
    QCOMPARE(w.soundCalls(), expected);
    QVERIFY(w.errors().isEmpty());
}

void TestExamWindow::realTimerTicksOnTheSecond()
{
    // The clock's own timer drives three ticks; the local time is two seconds short of a full
    // minute at Start and moves on a second with each tick, so the third one is the time-up.
    ExamWindow w;
    w.clock->time = QTime(10, 41, 58);
    QList<qint64> ticks;
    QElapsedTimer sinceStart;
    // Connected after the window's own handler, so it runs once the tick is done.
    QObject::connect(w.form->tmr時間, &QTimer::timeout, w.form, [&] {
        ticks << sinceStart.elapsed();
        w.clock->time = w.clock->time.addSecs(1);
    });
    sinceStart.start();
    w.press(w.form->cmdスタート);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->tmr時間->isEnabled(), 5000);
    QCOMPARE(ticks.size(), 3);
    for (int k = 1; k <= 3; ++k) {
        const qint64 drift = ticks[k - 1] - 1000LL * k;
        QVERIFY2(qAbs(drift) <= 50,
                 qPrintable(QStringLiteral("tick %1 came %2 ms off its second").arg(k).arg(drift)));
    }
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(w.soundCalls().endsWith(QStringLiteral("Play")));
}

void TestExamWindow::scoreDuringCountdownAndAfterTimeUp()
{
    ExamWindow w;
    w.clock->time = QTime(9, 0, 10);
    w.press(w.form->cmdスタート);
    w.tickAt(QTime(9, 0, 11));
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl秒->caption(), QString());
    QVERIFY(!w.form->tmr時間->isEnabled());
    QVERIFY(!w.soundCalls().contains(QStringLiteral("Play")));

    // A time-up keeps 0:00 and Start stays disabled until Score.
    w.press(w.form->cmdスタート);
    w.tickAt(QTime(9, 1, 0));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(!w.form->cmdスタート->isEnabled());
    w.press(w.form->cmd得点);
    QVERIFY(w.form->cmdスタート->isEnabled());
    // The next attempt starts from 0:01 and chimes again from the beginning.
    w.soundCalls().clear();
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
    w.tickAt(QTime(9, 2, 0));
    QCOMPARE(w.soundCalls().mid(1), (QStringList{QStringLiteral("Prev"), QStringLiteral("Play")}));
}

void TestExamWindow::tabsChangeOnlyByClickOrKeyboard()
{
    ExamWindow w;
    TabbedDialog *sheet = w.form->SSTab1;
    w.clickTab(sheet, 13);
    QCOMPARE(sheet->currentIndex(), 13);
    QVERIFY(sheet->hasFocus());
    QTest::keyClick(sheet, Qt::Key_Right);
    QCOMPARE(sheet->currentIndex(), 14);
    QTest::keyClick(sheet, Qt::Key_Left);
    QCOMPARE(sheet->currentIndex(), 13);
    // Ctrl+Tab from a box on the page moves to the next page.
    CheckBox *box = w.form->chkVarn(14).item(1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(sheet->currentIndex(), 14);
    QTest::keyClick(sheet, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(sheet->currentIndex(), 13);
    // Space toggles a focused box.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->value(), 1);
    // Clicking a page's empty ground changes nothing.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, sheet->height() - 5));
    QCOMPARE(sheet->currentIndex(), 13);
    QCOMPARE(w.form->stbVarn->currentIndex(), 0);
}

void TestExamWindow::pagesOfAnyBoxCountAreAnswered_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("boxes");
    QTest::newRow("2 boxes") << 1 << 2;
    QTest::newRow("3 boxes") << 2 << 3;
    QTest::newRow("7 boxes") << 3 << 7;
    QTest::newRow("8 boxes") << 4 << 8;
    QTest::newRow("9 boxes") << 5 << 9;
    QTest::newRow("10 boxes") << 6 << 10;
}

// A page of 2, 3 or 7 to 10 boxes is answered as the designed ones are: by a click or from the
// keyboard, into the attempt, and Score marks it against the key (each slot's answer its last box,
// 10 points).
void TestExamWindow::pagesOfAnyBoxCountAreAnswered()
{
    QFETCH(int, slot);
    QFETCH(int, boxes);
    BuiltPaper built;
    built.boxCounts = {2, 3, 7, 8, 9, 10};
    ExamWindow::Options options;
    options.paper = built.make();
    ExamWindow w(options);
    FrmVarn *f = w.form;

    w.click(slot, 1);
    QCOMPARE(f->attempt().tickedBoxes(slot), QList<int>{1});
    w.press(f->cmd得点);
    // Six slots of 10 points: a total out of 60 is said with it.
    QCOMPARE(f->lbl得点->caption(), QStringLiteral("0／60"));

    // Tab walks ① to the last box, then 自信なし; Space ticks the box that has the focus.
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    ControlArray<CheckBox> &row = f->chkVarn(slot);
    row.item(1)->setFocus();
    QTest::keyClick(row.item(1), Qt::Key_Space);
    for (int k = 2; k <= boxes; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.item(k));
    }
    QTest::keyClick(row.item(boxes), Qt::Key_Space);
    QCOMPARE(row.item(boxes)->value(), int(CheckBox::Checked));
    QCOMPARE(row.item(1)->value(), int(CheckBox::Unchecked));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->chk自信なし.item(slot));

    QCOMPARE(f->attempt().tickedBoxes(slot), QList<int>{boxes});
    w.press(f->cmd得点);
    QCOMPARE(f->lbl得点->caption(), QStringLiteral("10／60"));
    QCOMPARE(w.visibleMarks(), QList<int>{slot});
    // A tick set in the attempt shows on its box.
    f->attempt().setTicked(slot, boxes - 1, true);
    QCOMPARE(row.item(boxes - 1)->value(), int(CheckBox::Checked));
    QAccessibleInterface *last = QAccessible::queryAccessibleInterface(row.item(boxes));
    QCOMPARE(last->text(QAccessible::Description), QStringLiteral("解答番号 %1").arg(slot));
    QVERIFY(w.errors().isEmpty());
}

void TestExamWindow::tabsAreAccessiblePageTabs()
{
    ExamWindow w;
    QAccessibleInterface *sheet = QAccessible::queryAccessibleInterface(w.form->stbVarn);
    QVERIFY(sheet);
    QCOMPARE(sheet->role(), QAccessible::PageTabList);
    QAccessibleInterface *tab = sheet->child(19);
    QVERIFY(tab);
    QCOMPARE(tab->role(), QAccessible::PageTab);
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("図18,表5"));
    QCOMPARE(sheet->indexOfChild(tab), 19);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.form->stbVarn->currentIndex(), 19);
    QVERIFY(tab->state().selected);

    QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(w.form->pctマル.item(7));
    QVERIFY(mark->text(QAccessible::Name).contains(QStringLiteral("解答番号 7")));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w.form->chkVarn(9).item(2));
    QCOMPARE(box->text(QAccessible::Description), QStringLiteral("解答番号 9"));
}

void TestExamWindow::questionPaperPages()
{
    ExamWindow w;
    TabbedDialog *paper = w.form->stbVarn;
    QCOMPARE(paper->tabCaption(0), QStringLiteral("問題"));
    QCOMPARE(paper->tabCaption(1), QStringLiteral("図１"));
    QCOMPARE(paper->tabCaption(11), QStringLiteral("写真１"));
    QCOMPARE(paper->tabCaption(21), QStringLiteral("図１９"));
    // The question text follows the window's first paint.
    QVERIFY(QTest::qWaitFor([&] { return !w.form->Scriptlet1->toPlainText().isEmpty(); }));
    QVERIFY(w.form->Scriptlet1->toPlainText().contains(QStringLiteral("解答番号")));
    QVERIFY(w.form->Scriptlet1->isReadOnly());

    w.click(4, 2);
    for (int page = 1; page <= 21; ++page)
        w.clickTab(paper, page);
    // Paging through the paper changed nothing on the sheet.
    QCOMPARE(w.form->SSTab1->currentIndex(), 3);
    QCOMPARE(w.form->chkVarn(4).item(2)->value(), 1);
    QVERIFY(w.form->cmdスタート->isEnabled());
}

void TestExamWindow::unreadableDocumentShowsNotice_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"missing", "empty", "wrong kind", "not UTF-8", "directory",
                             "50 MB text", "200 MB sparse"})
        QTest::newRow(kind) << kind;
}

void TestExamWindow::unreadableDocumentShowsNotice()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("00Varn.tx"));
    QVERIFY(QFile::copy(QStringLiteral(VARN_PROGRAM_DIR "/00Varn.tx"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString problem = damage(path, kind,
                                   QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10)
                                       .repeated(100));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QElapsedTimer opening;
    opening.start();
    ExamWindow w({.programFolder = folder.path(), .paper = std::nullopt, .settingsFile = {}});
    QVERIFY(QTest::qWaitFor([&] {
        return w.form->Scriptlet1->toPlainText().contains(QStringLiteral("問題文を表示できません"));
    }));
    QVERIFY2(opening.elapsed() < 3000, "the window took too long to open");
    // Everything else works as usual.
    w.clickTab(w.form->stbVarn, 5);
    QVERIFY(!w.form->picture(7)->pixmap().isNull());
    w.click(1, 1);
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("3"));
    QVERIFY(w.errors().isEmpty());
}

QTEST_MAIN(TestExamWindow)
void TestExamWindow::windowIconOnceShown()
{
    // The icon is read after the first window has shown, not before it.
    presentApplication();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("varn"));
    QVERIFY(QApplication::windowIcon().isNull());
    ExamWindow w;
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    QCOMPARE(w.form->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

#include "test_examwindow.moc"
