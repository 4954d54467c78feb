// The history as a student meets it: attempts made in the exam window, recorded in a real SQLite
// file, and the 成績の記録 window that shows them.
#include "testing/ExamWindow.h"
#include "testing/HeldLock.h"

#include "FrmVarn.h"
#include "HistoryWindow.h"
#include "ReviewWindow.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

using namespace varn;
using namespace varn::testing;

namespace {

// The built-in paper's id, which its attempts are kept under.
const QString builtInPaperId = QStringLiteral("varn-geography-1");

// A row as the test reads it back: time limit, time used, timed out, total.
QString rowText(const AttemptRecord &r)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(r.timeLimit ? QString::number(*r.timeLimit) : QStringLiteral("-"))
        .arg(r.timeUsed ? QString::number(*r.timeUsed) : QStringLiteral("-"))
        .arg(r.timedOut ? 1 : 0)
        .arg(r.total);
}

// Runs a script of steps, separated by ';': "at HH:MM:SS" sets the clock, "start", "score",
// "tick HH:MM:SS" ticks the clock at that time, "click SLOT BOX" ticks a box, "time 78" or
// "time none" chooses the exam time in the menu.
void play(ExamWindow &w, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.simplified().split(QLatin1Char(' '));
        if (words[0] == QLatin1String("at"))
            w.clock->time = QTime::fromString(words[1], QStringLiteral("HH:mm:ss"));
        else if (words[0] == QLatin1String("start"))
            w.press(w.form->cmdスタート);
        else if (words[0] == QLatin1String("score"))
            w.press(w.form->cmd得点);
        else if (words[0] == QLatin1String("tick"))
            w.tickAt(QTime::fromString(words[1], QStringLiteral("HH:mm:ss")));
        else if (words[0] == QLatin1String("click"))
            w.click(words[1].toInt(), words[2].toInt());
        else if (step.simplified() == QLatin1String("time 78"))
            w.form->mnuTime78->trigger();
        else if (step.simplified() == QLatin1String("time none"))
            w.form->mnuTimeNone->trigger();
        else
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
    }
}

HistoryWindow *openHistory(ExamWindow &w)
{
    w.form->mnuHistory->trigger();
    return qobject_cast<HistoryWindow *>(w.window(windowNames::history));
}

QString cellText(HistoryWindow *window, int row, int column)
{
    return window->model().data(window->model().index(row, column), Qt::DisplayRole).toString();
}

// A cell of the table of rates, as its view shows it.
QString rateCellText(HistoryWindow *window, int row, int column)
{
    return window->tbl正答率->model()->index(row, column).data().toString();
}

// Answers the message box that the next step opens.
void answerNextQuestion(QMessageBox::StandardButton answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(answer)->click();
    });
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A connection closed while a query of it lives loses that query: Qt says so, and it fails
    // the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use"))); }
    void attemptSequences_data();
    void attemptSequences();
    void choosingAnAttemptOpensItsReview();
    void removesOneAndAllAfterAsking();
    void chartsAndRatesInText();
    void rateTexts_data();
    void rateTexts();
    void printsTheScoreSheet();
    void faultsNeverStopTheExam_data();
    void faultsNeverStopTheExam();
    void turnedOff();
    void heldLockIsTold_data();
    void heldLockIsTold();
    void anotherCopysAttemptIsShown();
    void attemptLeftWaitingIsWrittenByTheNextRun();
    void choosesThePaperShown();
    void retakeIsListedUnderItsAttempt();
};

void TestHistoryWindow::attemptSequences_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("rows");       // newest first: limit|used|timed out|total
    QTest::addColumn<QStringList>("shownFirst"); // the first row's 試験時間 and 所要時間

    // Slot 1's right box is 1 (3 points), slot 2's is 4 (3 points).
    QTest::newRow("one attempt") << "at 10:00:00; start; at 10:00:05; click 1 1; at 10:00:30; score"
                                 << QStringList{"1|30|0|3"} << QStringList{"1分", "0:30"};
    QTest::newRow("Score twice in one attempt")
        << "at 10:00:00; start; click 1 1; at 10:00:20; score; click 2 4; at 10:00:40; score"
        << QStringList{"1|40|0|6"} << QStringList{"1分", "0:40"};
    QTest::newRow("Score with no Start") << "at 10:00:00; click 1 1; at 10:00:30; score"
                                         << QStringList{"-|-|0|3"} << QStringList{"なし", "—"};
    QTest::newRow("time-up then Score")
        << "at 10:00:00; start; click 2 4; tick 10:01:00; at 10:01:05; score"
        << QStringList{"1|65|1|3"} << QStringList{"1分", "1:05（時間切れ）"};
    QTest::newRow("extra time") << "time 78; at 10:00:00; start; click 1 1; at 10:40:00; score"
                                << QStringList{"78|2400|0|3"}
                                << QStringList{"78分（1.3倍）", "40:00"};
    QTest::newRow("no time limit") << "time none; at 10:00:00; start; click 1 1; at 11:35:10; score"
                                   << QStringList{"-|5710|0|3"} << QStringList{"なし", "95:10"};
    QTest::newRow("two attempts")
        << "at 10:00:00; start; click 1 1; at 10:00:30; score; at 10:05:00; start; click 2 4;"
           " at 10:05:50; score"
        << QStringList{"1|50|0|6", "1|30|0|3"} << QStringList{"1分", "0:50"};
}

void TestHistoryWindow::attemptSequences()
{
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shownFirst);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    QVERIFY(!QFileInfo::exists(file)); // nothing before the first Score
    play(w, script);

    // What the file holds, read by another reader.
    History reader(file, History::Access::ReadOnly);
    QStringList stored;
    const std::vector<AttemptRecord> attempts = reader.paperAttempts(builtInPaperId, true).value;
    for (const AttemptRecord &record : attempts)
        stored << rowText(record);
    QCOMPARE(stored, rows);
    const AttemptRecord &newest = attempts.front();
    QCOMPARE(newest.slots[0].scored || newest.slots[1].scored, true);
    QCOMPARE(newest.scoredAt.time(), w.clock->time);
    if (newest.startedAt)
        QCOMPARE(newest.startedAt->secsTo(newest.scoredAt), *newest.timeUsed);
    // The slots' ticks and the second each was last changed, as the attempt had them.
    if (script.startsWith(QLatin1String("at 10:00:00; start; at 10:00:05"))) {
        QCOMPARE(newest.slots[0].ticked, QList<int>{1});
        QCOMPARE(newest.slots[0].lastChange, std::optional<qint64>(5));
        QCOMPARE(newest.slots[1].lastChange, std::nullopt);
    }

    HistoryWindow *window = openHistory(w);
    QVERIFY(window);
    QCOMPARE(window->model().rowCount(), rows.size());
    QCOMPARE(cellText(window, 0, AttemptTableModel::TimeLimitColumn), shownFirst[0]);
    QCOMPARE(cellText(window, 0, AttemptTableModel::TimeUsedColumn), shownFirst[1]);
    QCOMPARE(cellText(window, 0, AttemptTableModel::TotalColumn),
             rows.first().section(QLatin1Char('|'), 3));
    QCOMPARE(cellText(window, 0, AttemptTableModel::FirstSectionColumn),
             rows.first().section(QLatin1Char('|'), 3));
    QCOMPARE(cellText(window, 0, AttemptTableModel::WhenColumn),
             QStringLiteral("2026-12-13 10:0") + (rows.size() == 2 ? "5" : "0"));
    QCOMPARE(window->model().headerData(AttemptTableModel::FirstSectionColumn + 4, Qt::Horizontal,
                                        Qt::DisplayRole),
             QVariant(QStringLiteral("第5問")));
    QVERIFY(w.errors().isEmpty());
}

void TestHistoryWindow::choosingAnAttemptOpensItsReview()
{
    QTemporaryDir dir;
    ExamWindow w(ExamWindow::Options(), dir.filePath(QStringLiteral("history.sqlite")));
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score; at 10:05:00; start; click 2 4;"
            " click 1 2; at 10:05:50; score");
    HistoryWindow *window = openHistory(w);
    // The older attempt, chosen by the keyboard, opens as it was marked: slot 1 right.
    window->tbl成績->setFocus();
    QTest::keyClick(window->tbl成績, Qt::Key_Down);
    QTest::keyClick(window->tbl成績, Qt::Key_Return);
    auto *review = qobject_cast<ReviewWindow *>(w.window(windowNames::review));
    QVERIFY(review && review->isVisible());
    QCOMPARE(review->lbl合計->text(), QStringLiteral("3 ／ 100 点"));
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::TickedColumn)->text(), QStringLiteral("①"));
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::MarkColumn)->text(), QStringLiteral("○"));
    QCOMPARE(review->tbl解答->item(1, ReviewWindow::MarkColumn)->text(), QStringLiteral("×"));

    QVERIFY(review->windowTitle().contains(QStringLiteral("2026-12-13 10:00 の記録")));

    // 解答・解説 in the exam window's menu is the current attempt's again.
    w.form->mnuReview->trigger();
    QCOMPARE(review->windowTitle(), QStringLiteral("解答・解説"));
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::TickedColumn)->text(), QStringLiteral("①②"));

    // The newer one by the history window's button.
    window->tbl成績->selectRow(1);
    window->cmd解答解説->click();
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::TickedColumn)->text(), QStringLiteral("①"));
    window->tbl成績->selectRow(0);
    window->cmd解答解説->click();
    QCOMPARE(review->lbl合計->text(), QStringLiteral("3 ／ 100 点"));
    // The ticks stay from one attempt to the next: slot 1 then had two boxes ticked.
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::TickedColumn)->text(), QStringLiteral("①②"));
    QCOMPARE(review->tbl解答->item(0, ReviewWindow::MarkColumn)->text(), QStringLiteral("×"));
    QCOMPARE(review->tbl解答->item(1, ReviewWindow::MarkColumn)->text(), QStringLiteral("○"));
}

void TestHistoryWindow::removesOneAndAllAfterAsking()
{
    QTemporaryDir dir;
    ExamWindow w(ExamWindow::Options(), dir.filePath(QStringLiteral("history.sqlite")));
    play(w, "at 10:00:00; start; score; at 10:01:00; start; click 1 1; score;"
            " at 10:02:00; start; click 2 4; score");
    HistoryWindow *window = openHistory(w);
    QCOMPARE(window->model().rowCount(), 3);

    window->tbl成績->selectRow(1);
    answerNextQuestion(QMessageBox::No);
    window->cmd削除->click();
    QCOMPARE(window->model().rowCount(), 3);
    answerNextQuestion(QMessageBox::Yes);
    window->cmd削除->click();
    QCOMPARE(window->model().rowCount(), 2);
    QCOMPARE(cellText(window, 0, AttemptTableModel::TotalColumn), QStringLiteral("6"));
    QCOMPARE(cellText(window, 1, AttemptTableModel::TotalColumn), QStringLiteral("0"));

    // A Score in the current attempt after its row was removed keeps it again.
    answerNextQuestion(QMessageBox::No);
    window->cmd全削除->click();
    QCOMPARE(window->model().rowCount(), 2);
    answerNextQuestion(QMessageBox::Yes);
    window->cmd全削除->click();
    QCOMPARE(window->model().rowCount(), 0);
    QVERIFY(!window->cmd全削除->isEnabled());
    w.press(w.form->cmd得点);
    QCOMPARE(window->model().rowCount(), 1);
}

void TestHistoryWindow::chartsAndRatesInText()
{
    QTemporaryDir dir;
    ExamWindow w(ExamWindow::Options(), dir.filePath(QStringLiteral("history.sqlite")));
    play(w, "at 10:00:00; start; click 1 1; click 2 4; score; at 10:10:00; start; click 2 1;"
            " score");
    HistoryWindow *window = openHistory(w);
    // Oldest first in the charts: 6 points, then 3.
    QCOMPARE(window->grf合計->values(), (QList<int>{6, 3}));
    const QString told = window->grf合計->accessibleDescription();
    QVERIFY2(told.contains(QStringLiteral("2026-12-13 10:00 6点")) &&
                 told.contains(QStringLiteral("2026-12-13 10:10 3点")),
             qPrintable(told));
    QCOMPARE(window->grf大問[0]->values(), (QList<int>{6, 3}));
    QCOMPARE(window->grf大問[4]->values(), (QList<int>{0, 0}));

    // The ticks stay: slot 1 right in both, slot 2 (④ then ④①) in one, the rest in none; the
    // weakest first.
    QCOMPARE(rateCellText(window, 0, HistoryWindow::RateSlotColumn), QStringLiteral("3"));
    QCOMPARE(rateCellText(window, 0, HistoryWindow::RateColumn), QStringLiteral("0%"));
    QCOMPARE(rateCellText(window, 34, HistoryWindow::RateSlotColumn), QStringLiteral("2"));
    QCOMPARE(rateCellText(window, 34, HistoryWindow::RateColumn), QStringLiteral("50%"));
    QCOMPARE(rateCellText(window, 34, HistoryWindow::RateCountColumn), QStringLiteral("1／2"));
    QCOMPARE(rateCellText(window, 35, HistoryWindow::RateSlotColumn), QStringLiteral("1"));
    QCOMPARE(rateCellText(window, 35, HistoryWindow::RateColumn), QStringLiteral("100%"));

    // The table's cells as a screen reader reads them, with their column's header.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window->tbl成績);
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, AttemptTableModel::TotalColumn);
    QVERIFY(cell && cell->tableCellInterface());
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("3"));
    const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
    // The header cells are made for the caller: the cache frees them once they are registered.
    for (QAccessibleInterface *header : headers)
        QAccessible::registerAccessibleInterface(header);
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("合計"));
    // The rates read the same way.
    QAccessibleInterface *rates = QAccessible::queryAccessibleInterface(window->tbl正答率);
    QVERIFY(rates && rates->tableInterface());
    QAccessibleInterface *rateCell =
        rates->tableInterface()->cellAt(34, HistoryWindow::RateCountColumn);
    QVERIFY(rateCell && rateCell->tableCellInterface());
    QCOMPARE(rateCell->text(QAccessible::Name), QStringLiteral("1／2"));
    const QList<QAccessibleInterface *> rateHeaders =
        rateCell->tableCellInterface()->columnHeaderCells();
    for (QAccessibleInterface *header : rateHeaders)
        QAccessible::registerAccessibleInterface(header);
    QCOMPARE(rateHeaders.size(), 1);
    QCOMPARE(rateHeaders.first()->text(QAccessible::Name), QStringLiteral("正解／回数"));

    // A student reading the rates keeps their place when the history changes under them.
    window->tbl正答率->setCurrentIndex(
        window->tbl正答率->model()->index(34, HistoryWindow::RateColumn));
    w.press(w.form->cmd得点);
    QCOMPARE(window->model().rowCount(), 2);
    QCOMPARE(window->tbl正答率->currentIndex().row(), 34);
    QCOMPARE(window->tbl正答率->currentIndex().column(), int(HistoryWindow::RateColumn));

    // Every part by keyboard: the tab order reaches the charts and the rates.
    QList<QWidget *> reached;
    QWidget *at = window->tbl成績;
    for (int i = 0; i < 20 && !reached.contains(at); ++i) {
        reached << at;
        at = at->nextInFocusChain();
        while (at && !(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
    }
    QVERIFY(reached.contains(window->grf合計));
    QVERIFY(reached.contains(window->grf大問[4]));
    QVERIFY(reached.contains(window->tbl正答率));
    QVERIFY(reached.contains(window->cmdPDF));
}

void TestHistoryWindow::rateTexts_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("unsure");
    QTest::addColumn<QStringList>("shown"); // 解答番号, 解答用紙, 正答率, 正解／回数, 自信なし

    QTest::newRow("never answered")
        << 15 << 0 << 0 << 0 << QStringList{"15", "3-問1-15", "—", "0／0", "—"};
    QTest::newRow("never right") << 31 << 0 << 4 << 0
                                 << QStringList{"31", "5-問2-31", "0%", "0／4", "0回"};
    QTest::newRow("a third") << 1 << 1 << 3 << 1 << QStringList{"1", "1-問1", "33%", "1／3", "1回"};
    QTest::newRow("two thirds, rounded up")
        << 2 << 2 << 3 << 3 << QStringList{"2", "1-問2", "67%", "2／3", "3回"};
    QTest::newRow("always right") << 36 << 5 << 5 << 2
                                  << QStringList{"36", "5-問7", "100%", "5／5", "2回"};
}

void TestHistoryWindow::rateTexts()
{
    QFETCH(int, slot);
    QFETCH(int, right);
    QFETCH(int, attempts);
    QFETCH(int, unsure);
    QFETCH(QStringList, shown);
    SlotRateModel model;
    model.setTabs(designedOutline().tabs);
    model.setRates({SlotRate{slot, right, attempts, unsure}});
    QCOMPARE(model.rowCount(), 1);
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(0, column).data().toString();
    QCOMPARE(texts, shown);
}

void TestHistoryWindow::printsTheScoreSheet()
{
    QTemporaryDir dir;
    ExamWindow w(ExamWindow::Options(), dir.filePath(QStringLiteral("history.sqlite")));
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score");
    HistoryWindow *window = openHistory(w);
    const QString html = window->reportHtml();
    QVERIFY(html.contains(QStringLiteral("成績表")));
    QVERIFY(html.contains(QStringLiteral("<td>2026-12-13 10:00</td><td>1分</td><td>0:30</td>"
                                         "<td>3</td><td>3</td>")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("成績表.pdf"));
    printer.setOutputFileName(pdf);
    window->printReport(printer);
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(5) == "%PDF-");
    QVERIFY(out.size() > 1000);
}

void TestHistoryWindow::faultsNeverStopTheExam_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("not a database") << "text"
                                    << "に移し";
    QTest::newRow("folder cannot be made") << "blocked"
                                           << "記録できませんでした";
}

void TestHistoryWindow::faultsNeverStopTheExam()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("history.sqlite"));
    if (fault == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a database at all\n");
    } else {
        QFile blocker(dir.filePath(QStringLiteral("varn")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    }
    ExamWindow w(ExamWindow::Options(), file);
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score");
    // Score marked as always, with no box and no error in the exam window.
    QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("3"));
    QVERIFY(w.errors().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    HistoryWindow *window = openHistory(w);
    QVERIFY2(window->lbl状態->text().contains(told), qPrintable(window->lbl状態->text()));
}

void TestHistoryWindow::turnedOff()
{
    ExamWindow w;
    play(w, "at 10:00:00; start; click 1 1; score");
    HistoryWindow *window = openHistory(w);
    QVERIFY(window->lbl状態->text().contains(QStringLiteral("オフ")));
    QCOMPARE(window->model().rowCount(), 0);
    QVERIFY(!window->cmdCSV->isEnabled());
    QVERIFY(!window->cmd全削除->isEnabled());
}

void TestHistoryWindow::heldLockIsTold_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("told");        // in the window while the lock is held
    QTest::addColumn<int>("rowsInFileAfter"); // once it is free

    const QString busy = QStringLiteral("ほかの varn が記録を使用中のため、");
    QTest::newRow("Score") << "score" << busy + "1回分の解答が記録待ちです。" << 2;
    QTest::newRow("削除") << "remove" << busy + "削除できませんでした。" << 1;
    QTest::newRow("すべて削除") << "remove all" << busy + "削除できませんでした。" << 1;
}

void TestHistoryWindow::heldLockIsTold()
{
    QFETCH(QString, command);
    QFETCH(QString, told);
    QFETCH(int, rowsInFileAfter);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score");
    HistoryWindow *window = openHistory(w);
    QCOMPARE(window->model().rowCount(), 1);

    // Another copy of the program, or a backup tool, holds the file.
    HeldLock other(QStringLiteral(VARN_HISTORY_LOCKER), file);
    QVERIFY(other.lock());
    QElapsedTimer took;
    took.start();
    if (command == QLatin1String("score")) {
        play(w, "at 10:05:00; start; click 2 4; at 10:05:40; score");
        // The total is there at once (slot 1 is still ticked: Start keeps the ticks), and the
        // attempt is shown, waiting.
        QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("6"));
        QCOMPARE(window->model().rowCount(), 2);
        QCOMPARE(cellText(window, 0, AttemptTableModel::WhenColumn),
                 QStringLiteral("2026-12-13 10:05（記録待ち）"));
        // Nothing to remove or open of it yet.
        window->tbl成績->selectRow(0);
        QVERIFY(!window->cmd削除->isEnabled());
    } else {
        window->tbl成績->selectRow(0);
        answerNextQuestion(QMessageBox::Yes);
        if (command == QLatin1String("remove"))
            window->removeSelected();
        else
            window->removeAll();
        QCOMPARE(window->model().rowCount(), 1);
    }
    // The exam never waited for the other's lock (a sanitizer's build given room).
    QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(window->lbl状態->text().contains(told), qPrintable(window->lbl状態->text()));
    QVERIFY(w.errors().isEmpty());

    QVERIFY(other.release());
    QTRY_COMPARE_WITH_TIMEOUT(window->model().rowCount(), rowsInFileAfter, 2000);
    if (command == QLatin1String("score")) {
        QTRY_COMPARE_WITH_TIMEOUT(cellText(window, 0, AttemptTableModel::WhenColumn),
                                  QStringLiteral("2026-12-13 10:05"), 2000);
        QVERIFY(!window->lbl状態->text().contains(QStringLiteral("記録待ち")));
    }
    History reader(file, History::Access::ReadOnly);
    QCOMPARE(int(reader.paperAttempts(builtInPaperId).value.size()), rowsInFileAfter);
}

void TestHistoryWindow::anotherCopysAttemptIsShown()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    HistoryWindow *window = openHistory(w);
    QCOMPARE(window->model().rowCount(), 0);
    // A second copy scores twice, first making the file, then adding to it.
    for (int expected = 1; expected <= 2; ++expected) {
        QProcess other;
        other.start(QStringLiteral(VARN_HISTORY_WRITER),
                    {file, QStringLiteral("1"), QStringLiteral("other%1").arg(expected)});
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(window->model().rowCount(), expected,
                                  3 * HistoryWindow::watchIntervalMs);
    }
}

void TestHistoryWindow::attemptLeftWaitingIsWrittenByTheNextRun()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    {
        // Made before the exam window, so that it holds the file until the program has ended.
        std::optional<HeldLock> other;
        ExamWindow w(ExamWindow::Options(), file);
        play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score");
        other.emplace(QStringLiteral(VARN_HISTORY_LOCKER), file);
        QVERIFY(other->lock());
        play(w, "at 10:05:00; start; click 2 4; at 10:05:40; score");
        // The program ends while the other still holds the file.
    }
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".pending")));

    ExamWindow next(ExamWindow::Options(), file);
    HistoryWindow *window = openHistory(next);
    QTRY_COMPARE(window->model().rowCount(), 2);
    QCOMPARE(cellText(window, 0, AttemptTableModel::WhenColumn),
             QStringLiteral("2026-12-13 10:05"));
    QVERIFY2(window->lbl状態->text().contains(
                 QStringLiteral("前回の終了時に記録できなかった1回分の解答を記録しました。")),
             qPrintable(window->lbl状態->text()));
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".pending")));
}

void TestHistoryWindow::choosesThePaperShown()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score");
    // An earlier attempt at a paper of three sections, kept by another copy: slot 1 right.
    {
        History other(file);
        AttemptRecord small;
        small.key = QStringLiteral("small");
        small.paper = {QStringLiteral("small"),
                       QStringLiteral("小テスト"),
                       QStringLiteral("0123456789abcdef"),
                       {"A-1", "A-2", "B-1", "B-2", "C-1", "C-2"},
                       {"第1部", "第2部", "第3部"},
                       {10, 10, 10}};
        small.scoredAt = QDateTime(QDate(2026, 12, 12), QTime(9, 0), Qt::UTC);
        small.slots.assign(6, SlotRecord{});
        small.slots[0] = SlotRecord{{1}, true, 5, std::nullopt};
        small.sections = {5, 0, 0};
        small.total = 5;
        QVERIFY(other.record(small));
    }
    HistoryWindow *window = openHistory(w);
    // The exam's paper is shown first, by default; both are offered.
    QCOMPARE(window->paperSelector->count(), 2);
    QCOMPARE(window->paperId(), QStringLiteral("varn-geography-1"));
    QVERIFY(window->paperSelector->currentText().startsWith(QStringLiteral("地理 模擬試験")));
    QVERIFY(!window->paperSelector->accessibleName().isEmpty());
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [window](QLabel *label) {
        return label->buddy() == window->paperSelector && label->text().contains(QLatin1Char('&'));
    }));
    QCOMPARE(window->model().columnCount(), AttemptTableModel::FirstSectionColumn + 5);
    QCOMPARE(window->tbl正答率->model()->rowCount(), 36);

    // Chosen by the keyboard, the other paper brings its own sections and tabs.
    window->paperSelector->setFocus();
    QTest::keyClick(window->paperSelector, Qt::Key_Down);
    QCOMPARE(window->paperId(), QStringLiteral("small"));
    QCOMPARE(window->model().rowCount(), 1);
    QCOMPARE(window->model().columnCount(), AttemptTableModel::FirstSectionColumn + 3);
    QCOMPARE(window->model().headerData(AttemptTableModel::FirstSectionColumn + 2, Qt::Horizontal,
                                        Qt::DisplayRole),
             QVariant(QStringLiteral("第3部")));
    QCOMPARE(cellText(window, 0, AttemptTableModel::FirstSectionColumn), QStringLiteral("5"));
    QCOMPARE(window->grf大問.size(), std::size_t(3));
    QCOMPARE(window->grf大問[0]->values(), QList<int>{5});
    // Slot 1, the only one right, is the last of the rates, under its own tab.
    QCOMPARE(window->tbl正答率->model()->rowCount(), 6);
    QCOMPARE(rateCellText(window, 5, HistoryWindow::RateSlotColumn), QStringLiteral("1"));
    QCOMPARE(rateCellText(window, 5, HistoryWindow::RateSheetColumn), QStringLiteral("A-1"));
    QCOMPARE(rateCellText(window, 0, HistoryWindow::RateSheetColumn), QStringLiteral("A-2"));
    QVERIFY(window->reportHtml().contains(QStringLiteral("問題: 小テスト")));

    // The exam turns to a paper never attempted: it is offered and shown with its own tabs and
    // sections, and no attempt.
    window->showPaper({QStringLiteral("new-paper"),
                       QStringLiteral("新しい問題"),
                       QStringLiteral("fedcba9876543210"),
                       {"X-1", "X-2"},
                       {"第1部"},
                       {100}});
    QCOMPARE(window->paperSelector->count(), 3);
    QVERIFY(window->paperSelector->currentText().startsWith(QStringLiteral("新しい問題")));
    QCOMPARE(window->model().rowCount(), 0);
    QCOMPARE(window->model().columnCount(), AttemptTableModel::FirstSectionColumn + 1);
    QCOMPARE(window->tbl正答率->model()->rowCount(), 2);
    QCOMPARE(rateCellText(window, 1, HistoryWindow::RateSheetColumn), QStringLiteral("X-2"));
    QCOMPARE(rateCellText(window, 1, HistoryWindow::RateColumn), QStringLiteral("—"));
    QVERIFY(window->lbl状態->text().contains(QStringLiteral("まだ記録はありません")));
}

void TestHistoryWindow::retakeIsListedUnderItsAttempt()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ExamWindow w(ExamWindow::Options(), file);
    // Two full attempts: slot 1 right (3 points), then slots 1 and 2 (6).
    play(w, "at 10:00:00; start; click 1 1; at 10:00:30; score; at 10:05:00; start; click 2 4;"
            " at 10:05:30; score");
    HistoryWindow *window = openHistory(w);
    QCOMPARE(window->model().rowCount(), 2);

    // A 解き直し of the wrong ones of the older attempt, chosen by the keyboard.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->tbl成績->setFocus();
    QTest::keyClick(window->tbl成績, Qt::Key_Down);
    QTest::keyClick(window->tbl成績, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(w.window(windowNames::exam) != w.form);
    w.form = qobject_cast<FrmVarn *>(w.window(windowNames::exam));
    QVERIFY(w.form && w.program->attempt());
    QVERIFY(w.program->attempt()->retake());
    QVERIFY(!w.program->attempt()->isOpen(1));
    QVERIFY(w.program->attempt()->isOpen(2));
    w.clock->time = QTime(10, 10, 0);
    w.program->attempt()->setTicked(2, 4, true);
    w.press(w.form->cmd得点);

    // Listed under the attempt it came from, not first for being the newest; told as what it is.
    QCOMPARE(window->model().rowCount(), 3);
    const auto when = [window](int row, int role) {
        return window->model().index(row, AttemptTableModel::WhenColumn).data(role).toString();
    };
    QCOMPARE(when(0, Qt::DisplayRole), QStringLiteral("2026-12-13 10:05"));
    QCOMPARE(when(1, Qt::DisplayRole), QStringLiteral("2026-12-13 10:00"));
    QVERIFY2(when(2, Qt::DisplayRole).contains(QStringLiteral("解き直し（間違い）")),
             qPrintable(when(2, Qt::DisplayRole)));
    QVERIFY(when(2, Qt::AccessibleTextRole).startsWith(QStringLiteral("解き直し（間違い）")));
    QCOMPARE(cellText(window, 2, AttemptTableModel::TotalColumn), QStringLiteral("6"));
    // The totals and the rates are the full attempts'.
    QCOMPARE(window->grf合計->values(), (QList<int>{3, 6}));
    for (int row = 0; row < 36; ++row) {
        if (rateCellText(window, row, HistoryWindow::RateSlotColumn) == QLatin1String("2"))
            QCOMPARE(rateCellText(window, row, HistoryWindow::RateCountColumn),
                     QStringLiteral("1／2"));
    }
    // Its row is reached by the keyboard, and its own 解き直し offered.
    QTest::keyClick(window->tbl成績, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window->tbl成績->currentIndex().row(), 2);
    QVERIFY(window->retakeWrongAndUnsure->isEnabled());
    QVERIFY(w.errors().isEmpty());
}

QTEST_MAIN(TestHistoryWindow)
#include "test_historywindow.moc"
