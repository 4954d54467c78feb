/*
 * Exercises the reference windows that the exam window opens. The pass-rate button opens one band
 * window chosen from the score label, the about item opens one help window, and Exit or closing
 * windows decides what stays open and whether the event loop ends. Each test builds an ExamWindow,
 * drives its buttons and menu actions, then inspects the windows by name through openWindowNames.
 * Closed windows are deleted later, so tests flush deferred deletes before asking whether a window
 * still exists. Tests that need the program to end on its own run the real event loop under a
 * watchdog.
 */
#include "AnswerKey.h"
#include "testing/ExamWindow.h"

#include "ReferenceWindows.h"

#include <QScrollBar>
#include <QTimer>

using namespace varn;
using namespace varn::testing;

namespace {

// Lists the visible windows in the order windowNames::all() gives, so expected lists in the tests
// must follow that order, with the exam window "frmVarn" first. A name whose window does not exist
// or is hidden is left out.
QStringList openWindowNames(const ExamWindow &exam)
{
    QStringList names;
    for (const QString &name : windowNames::all()) {
        if (QWidget *w = exam.window(name); w && w->isVisible())
            names << name;
    }
    return names;
}

// Sets the score label through a real marking: the right boxes of the first slots.
void scoreAtLeast(ExamWindow &w, int slotsRight)
{
    // Slots are 1-based while answerKey is indexed from 0. Clicking the right box of slots
    // 1..slotsRight and then Score puts their summed points in the label; for example, slotsRight
    // = 1 gives slot 1's points alone.
    for (int n = 1; n <= slotsRight; ++n)
        w.click(n, answerKey[std::size_t(n - 1)].correctChoice);
    w.press(w.form->cmd得点);
}

// Runs the program's event loop; it returns 0 when the program ends by itself.
int runEventLoopUntilQuit()
{
    // If the loop never quits, the single-shot watchdog exits it with 99 after 5 seconds, so a
    // hang fails the caller's comparison with 0 instead of blocking the test run.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return QApplication::exec();
}

} // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passRateOpensBandWindow_data();
    void passRateOpensBandWindow();
    void passRateWithEmptyLabelOpensNothing();
    void passRateTwiceKeepsOneWindow();
    void bandsOfTwoAttemptsStayOpenTogether();
    void reopenedWindowStartsAtFirstLine();
    void aboutTwiceKeepsOneHelpWindow();
    void exitClosesEveryWindowAndEndsTheProgram();
    void closingExamWindowLeavesOthersOpen();
    void unloadOfClosedWindowOpensNothing();
};

// One label per band window, from 100 down to 0. The label "x1" is not a number and expects no
// band window at all, which the row marks with an empty window name.
void TestReferenceWindows::passRateOpensBandWindow_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("window");
    QTest::newRow("100") << "100"
                         << "frm合格ライン1";
    QTest::newRow("85") << "85"
                        << "frm合格ライン2";
    QTest::newRow("60") << "60"
                        << "frm合格ライン3";
    QTest::newRow("40") << "40"
                        << "frm合格ライン4";
    QTest::newRow("2") << "2"
                       << "frm合格ライン5";
    QTest::newRow("0") << "0"
                       << "frm合格ライン6";
    QTest::newRow("not a number") << "x1"
                                  << "";
}

void TestReferenceWindows::passRateOpensBandWindow()
{
    QFETCH(QString, label);
    QFETCH(QString, window);
    ExamWindow w;
    w.form->lbl得点->setCaption(label);
    w.press(w.form->cmd合格率);
    // The exam window stays open beside any band window.
    QStringList expected{QStringLiteral("frmVarn")};
    if (!window.isEmpty())
        expected << window;
    QCOMPARE(openWindowNames(w), expected);
    QVERIFY(w.errors().isEmpty());
    if (!window.isEmpty()) {
        QWidget *opened = w.window(window);
        // The band window must be its own top-level window and must not block the exam window.
        QVERIFY(!opened->parentWidget());
        QVERIFY(!opened->isModal());
        QCOMPARE(opened->windowModality(), Qt::NonModal);
    }
}

void TestReferenceWindows::passRateWithEmptyLabelOpensNothing()
{
    ExamWindow w;
    // Pressing before any Score, while the label is still empty, must open nothing; the later
    // presses check the same after a real score has come and gone.
    w.press(w.form->cmd合格率);
    scoreAtLeast(w, 2);
    w.press(w.form->cmdスタート); // empties the label again
    w.press(w.form->cmd合格率);
    QCOMPARE(openWindowNames(w), QStringList{QStringLiteral("frmVarn")});
}

void TestReferenceWindows::passRateTwiceKeepsOneWindow()
{
    ExamWindow w;
    // Scoring one slot puts that slot's points in the label, which falls in band 5, so both
    // presses target frm合格ライン5.
    scoreAtLeast(w, 1);
    w.press(w.form->cmd合格率);
    QWidget *first = w.window(QStringLiteral("frm合格ライン5"));
    QVERIFY(first);
    w.press(w.form->cmd合格率);
    QCOMPARE(w.window(QStringLiteral("frm合格ライン5")), first);
    // Counting visible top-level windows by title also catches a second band window that the name
    // lookup would not report.
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.cbegin(), tops.cend(),
                           [](QWidget *t) {
                               return t->isVisible() &&
                                      t->windowTitle() == QStringLiteral("合格ライン");
                           }),
             1);
}

void TestReferenceWindows::bandsOfTwoAttemptsStayOpenTogether()
{
    ExamWindow w;
    // 85: every slot right except a 3-point and a 2-point... 100 - 15 = 85.
    for (const KeyRow &row : answerKey) {
        if (row.number > 5)
            w.click(row.number, row.correctChoice);
    }
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("85"));
    w.press(w.form->cmd合格率);
    w.press(w.form->cmdスタート);
    // 30: untick slots 6 onwards until ten 3-point slots are left.
    int total = 85;
    // Each unticked slot takes its points off the running total. A slot whose removal would go
    // below 30 is skipped and left ticked, and the loop stops once the total reaches 30.
    for (int n = 6; n <= 36 && total > 30; ++n) {
        const KeyRow &row = answerKey[std::size_t(n - 1)];
        if (total - row.points < 30)
            continue;
        w.click(n, row.correctChoice);
        total -= row.points;
    }
    w.press(w.form->cmd得点);
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("30"));
    // The 85 opened band 2 and the 30 opens band 5; the first window must survive both Start and
    // the second press.
    w.press(w.form->cmd合格率);
    QCOMPARE(openWindowNames(w),
             (QStringList{QStringLiteral("frmVarn"), QStringLiteral("frm合格ライン2"),
                          QStringLiteral("frm合格ライン5")}));
    // Closing one leaves the other.
    w.window(QStringLiteral("frm合格ライン2"))->close();
    // Closing queues the window's deletion; flushing deferred deletes here makes later lookups see
    // the window gone rather than merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(openWindowNames(w),
             (QStringList{QStringLiteral("frmVarn"), QStringLiteral("frm合格ライン5")}));
}

void TestReferenceWindows::reopenedWindowStartsAtFirstLine()
{
    ExamWindow w;
    // A label of 45 falls in band 4, the window that windowNames::passLine(4) names.
    w.form->lbl得点->setCaption(QStringLiteral("45"));
    w.press(w.form->cmd合格率);
    auto *first = qobject_cast<PassLineWindow *>(w.window(windowNames::passLine(4)));
    QScrollBar *bar = first->RichTextBox1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0); // the document is longer than the box
    // Scrolling to the end before closing means a reopened window that kept its old position would
    // fail the comparisons below.
    bar->setValue(bar->maximum());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The closed window is gone, so the next press must build a fresh one.
    QVERIFY(!w.window(QStringLiteral("frm合格ライン4")));

    w.press(w.form->cmd合格率);
    auto *second = qobject_cast<PassLineWindow *>(w.window(windowNames::passLine(4)));
    QVERIFY(second);
    QCOMPARE(second->RichTextBox1->verticalScrollBar()->value(), 0);
    QCOMPARE(second->RichTextBox1->textCursor().position(), 0);
}

void TestReferenceWindows::aboutTwiceKeepsOneHelpWindow()
{
    ExamWindow w;
    w.form->mnuAbout->trigger();
    auto *help = qobject_cast<HelpWindow *>(w.window(windowNames::help));
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("バージョン情報"));
    QVERIFY(help->RichTextBox1->isReadOnly());
    // The second trigger must bring back the same HelpWindow, not a new one.
    w.form->mnuAbout->trigger();
    QCOMPARE(w.window(QStringLiteral("frmヘルプ")), help);
    QCOMPARE(openWindowNames(w),
             (QStringList{QStringLiteral("frmVarn"), QStringLiteral("frmヘルプ")}));
}

void TestReferenceWindows::exitClosesEveryWindowAndEndsTheProgram()
{
    ExamWindow w;
    w.form->lbl得点->setCaption(QStringLiteral("85"));
    w.press(w.form->cmd合格率);
    w.form->lbl得点->setCaption(QStringLiteral("30"));
    w.press(w.form->cmd合格率);
    w.form->mnuAbout->trigger();
    // Four windows: the exam window, bands 2 and 5, and the help window.
    QCOMPARE(openWindowNames(w).size(), 4);

    // Exit is triggered from inside the event loop, so it ends the loop that runEventLoopUntilQuit
    // started; a result of 0 rather than the watchdog's 99 shows that Exit itself quit.
    QTimer::singleShot(0, w.form->mnuExit, &QAction::trigger);
    QCOMPARE(runEventLoopUntilQuit(), 0);
    QCOMPARE(openWindowNames(w), QStringList{});
    for (const QString &name : windowNames::all())
        QVERIFY(!w.window(name));
}

void TestReferenceWindows::closingExamWindowLeavesOthersOpen()
{
    ExamWindow w;
    w.form->mnuAbout->trigger();
    QStringList openAfterExamClosed;
    // The help window is closed 50 ms after the exam window, once it has been recorded as still
    // open. The loop returning 0 shows that the program ended by itself after this last window
    // closed.
    QTimer::singleShot(0, w.form, [&] {
        w.form->close();
        QTimer::singleShot(50, [&] {
            openAfterExamClosed = openWindowNames(w);
            w.window(QStringLiteral("frmヘルプ"))->close();
        });
    });
    QCOMPARE(runEventLoopUntilQuit(), 0);
    QCOMPARE(openAfterExamClosed, QStringList{QStringLiteral("frmヘルプ")});
}

void TestReferenceWindows::unloadOfClosedWindowOpensNothing()
{
    ExamWindow w;
    // Exit runs here without a running event loop, so queued deletes are flushed before checking
    // that no top-level window is visible.
    w.form->mnuExit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList tops = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(tops.cbegin(), tops.cend(), [](QWidget *t) { return t->isVisible(); }));
    // The next show creates the exam window afresh.
    ExamWindow again;
    QVERIFY(again.form != nullptr);
    // A fresh exam window starts with an empty 秒 label.
    QCOMPARE(again.form->lbl秒->caption(), QString());
}

QTEST_MAIN(TestReferenceWindows)
#include "test_referencewindows.moc"
