// 試験時間: the time the student chooses, the countdown it gives, and the choice remembered.
#include "testing/ExamWindow.h"

#include "Settings.h"

#include <QInputDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace varn;
using namespace varn::testing;

namespace {

// "h:mm" of whole minutes, by the test's own arithmetic.
QString hourMinute(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

const QStringList chime{QStringLiteral("Prev"), QStringLiteral("Play")};

// How many times the chime was played.
int chimes(const QStringList &calls)
{
    int played = 0;
    for (qsizetype i = 0; i + 1 < calls.size(); ++i) {
        if (calls.mid(i, 2) == chime)
            ++played;
    }
    return played;
}

// Answers the next modal input dialog with the given minutes, or cancels it.
void answerTimeDialog(std::optional<int> minutes)
{
    QTimer::singleShot(0, [minutes] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (!minutes) {
            dialog->reject();
            return;
        }
        dialog->setIntValue(*minutes);
        dialog->accept();
    });
}

// A run of the program that remembers its exam time in the given file, and may be told one.
struct RunWithSettings {
    ExamWindow fixture; // its environment of fakes; its own program is ended at once
    std::unique_ptr<Program> program;
    FrmVarn *form = nullptr;

    explicit RunWithSettings(const QString &file, std::optional<ExamTime> examTime = {})
    {
        fixture.program.reset();
        Environment environment = fixture.test.make(QStringLiteral(VARN_PROGRAM_DIR));
        environment.settingsFile = file;
        environment.examTime = examTime;
        program = std::make_unique<Program>(std::move(environment));
        form = program->showExamWindow();
    }
};

} // namespace

class TestExamTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeline_data();
    void timeline();
    void untimed();
    void choiceInEachState();
    void otherMinutes();
    void rememberedAcrossRuns();
    void commandLineChoosesForOneRun();
    void unkeptChoiceIsTold();
    void paperTimes_data();
    void paperTimes();
};

void TestExamTime::timeline_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("startSecond");
    QTest::addColumn<QString>("afterStart");
    QTest::newRow("1 minute at second 0") << 1 << 0 << "0:01";
    QTest::newRow("1 minute at second 59") << 1 << 59 << "0:01";
    QTest::newRow("2 minutes at second 30") << 2 << 30 << "0:02";
    QTest::newRow("60 minutes at second 0") << 60 << 0 << "1:00";
    QTest::newRow("78 minutes at second 59") << 78 << 59 << "1:18";
    QTest::newRow("90 minutes at second 10") << 90 << 10 << "1:30";
}

void TestExamTime::timeline()
{
    QFETCH(int, minutes);
    QFETCH(int, startSecond);
    QFETCH(QString, afterStart);

    ExamWindow w;
    w.form->attempt().setTimeChoice(minutes);
    const QTime start(9, 10, startSecond);
    w.clock->time = start;
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), afterStart);
    QVERIFY(w.form->tmr時間->isEnabled());

    // One tick a second; each within second 0 takes a minute off, the last plays the chime.
    int left = minutes;
    for (int k = 1; left > 0; ++k) {
        const QTime now = start.addSecs(k);
        w.tickAt(now);
        if (now.second() == 0)
            --left;
        QCOMPARE(w.form->lbl秒->caption(), hourMinute(left));
        QCOMPARE(chimes(w.soundCalls()), left == 0 ? 1 : 0);
        QCOMPARE(w.form->tmr時間->isEnabled(), left > 0);
        // The first counted tick comes at the next second 0 after Start.
        if (k == 1)
            QCOMPARE(left, startSecond == 59 ? minutes - 1 : minutes);
    }
    QVERIFY(w.form->attempt().timedOut());
    QVERIFY(w.errors().isEmpty());
}

void TestExamTime::untimed()
{
    ExamWindow w;
    w.form->mnuTimeNone->trigger();
    w.clock->time = QTime(9, 10, 59);
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QString());
    QVERIFY(!w.form->tmr時間->isEnabled());
    QVERIFY(!w.form->cmdスタート->isEnabled());
    QVERIFY(!w.form->mnuTime->menuAction()->isEnabled());
    // Nothing counts down and nothing chimes; the time used is kept all the same.
    w.clock->time = QTime(9, 40, 4);
    w.press(w.form->cmd得点);
    QCOMPARE(w.soundCalls(), QStringList());
    QVERIFY(!w.form->attempt().timeLimit());
    QCOMPARE(w.form->attempt().timeUsed(), std::optional<qint64>(29 * 60 + 5));
    QVERIFY(w.form->cmdスタート->isEnabled());
    QVERIFY(w.form->mnuTime->menuAction()->isEnabled());
}

void TestExamTime::choiceInEachState()
{
    ExamWindow w;
    QAction *menu = w.form->mnuTime->menuAction();
    // The menu's place: in ゲーム, before 解答・解説.
    const QList<QAction *> game = w.form->mnuGame->actions();
    QCOMPARE(game.indexOf(menu) + 1, game.indexOf(w.form->mnuReview));
    QCOMPARE(menu->text(), QStringLiteral("試験時間(&T)"));
    QStringList captions;
    for (const QAction *item : w.form->mnuTime->actions())
        captions << item->text();
    QCOMPARE(captions, (QStringList{"1分", "60分（本試験）", "78分（1.3倍）", "90分（1.5倍）",
                                    "時間制限なし", "その他(&O)…"}));

    // Loaded: the one minute the exam was designed with.
    QVERIFY(menu->isEnabled());
    QVERIFY(w.form->mnuTime1->isChecked());
    // Running: not while the clock runs.
    w.clock->time = QTime(9, 10, 59);
    w.press(w.form->cmdスタート);
    QVERIFY(!menu->isEnabled());
    // Timed out: the clock stopped, so the next attempt's time may be chosen.
    w.tickAt(QTime(9, 11, 0));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(menu->isEnabled());
    w.form->mnuTime60->trigger();
    QVERIFY(w.form->mnuTime60->isChecked());
    // Scored.
    w.press(w.form->cmd得点);
    QVERIFY(menu->isEnabled());
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("1:00"));
    QVERIFY(!menu->isEnabled());
    // Score while it runs stops the clock and frees the menu.
    w.press(w.form->cmd得点);
    QVERIFY(menu->isEnabled());
    QVERIFY(w.errors().isEmpty());
}

void TestExamTime::otherMinutes()
{
    ExamWindow w;
    answerTimeDialog(45);
    w.form->mnuTimeOther->trigger();
    QCOMPARE(w.form->attempt().timeChoice(), ExamTime(45));
    QVERIFY(w.form->mnuTimeOther->isChecked());
    // Cancelled: the choice and its item stay.
    answerTimeDialog(std::nullopt);
    w.form->mnuTimeOther->trigger();
    QCOMPARE(w.form->attempt().timeChoice(), ExamTime(45));
    QVERIFY(w.form->mnuTimeOther->isChecked());
    w.form->mnuTime90->trigger();
    answerTimeDialog(std::nullopt);
    w.form->mnuTimeOther->trigger();
    QVERIFY(w.form->mnuTime90->isChecked());
    // A number the dialog offers as one of the items checks that item.
    answerTimeDialog(60);
    w.form->mnuTimeOther->trigger();
    QVERIFY(w.form->mnuTime60->isChecked());
    w.press(w.form->cmdスタート);
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("1:00"));
}

void TestExamTime::rememberedAcrossRuns()
{
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("varn/varn.conf"));
    {
        RunWithSettings run(file);
        FrmVarn *form = run.form;
        QVERIFY(form->mnuTime1->isChecked());
        QVERIFY2(!QFile::exists(file), "nothing is written until a time is chosen");
        form->mnuTime78->trigger();
        QVERIFY(QFile::exists(file));
    }
    for (const ExamTime &expected : {ExamTime(78), ExamTime()}) {
        RunWithSettings run(file);
        FrmVarn *form = run.form;
        QCOMPARE(form->attempt().timeChoice(), expected);
        QCOMPARE((expected ? form->mnuTime78 : form->mnuTimeNone)->isChecked(), true);
        form->mnuTimeNone->trigger();
    }
}

void TestExamTime::commandLineChoosesForOneRun()
{
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("varn.conf"));
    QVERIFY(Settings(file).setExamTime(90));
    RunWithSettings run(file, ExamTime(12));
    FrmVarn *form = run.form;
    QVERIFY(form->mnuTimeOther->isChecked());
    form->cmdスタート->click();
    QCOMPARE(form->lbl秒->caption(), QStringLiteral("0:12"));
    // What is remembered stays as the menu last chose it.
    QCOMPARE(examtime::remembered(Settings(file)), ExamTime(90));
}

void TestExamTime::unkeptChoiceIsTold()
{
    // A file stands where the settings' folder would be made.
    QTemporaryDir config;
    QFile blocker(config.filePath(QStringLiteral("varn")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = config.filePath(QStringLiteral("varn/varn.conf"));
    RunWithSettings run(file);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("exam time could not be kept in ") +
                                            QRegularExpression::escape(file)));
    run.form->mnuTime90->trigger();
    // The exam goes on with the time chosen.
    QCOMPARE(run.form->attempt().timeChoice(), ExamTime(90));
    QVERIFY(run.form->mnuTime90->isChecked());
}

void TestExamTime::paperTimes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QList<int>>("offered"); // the paper's own and its extra times, untimed aside
    QTest::newRow("whole") << 20 << QList<int>{20, 26, 30};
    QTest::newRow("halves round up") << 45 << QList<int>{45, 59, 68};
    QTest::newRow("one minute: 1.3 rounds to the paper's own") << 1 << QList<int>{1, 2};
    QTest::newRow("extra time beyond 600 is 600") << 500 << QList<int>{500, 600};
    QTest::newRow("600 has none") << 600 << QList<int>{600};
}

void TestExamTime::paperTimes()
{
    QFETCH(int, minutes);
    QFETCH(QList<int>, offered);
    const std::vector<examtime::TimeItem> items = examtime::timeItems(minutes);
    QList<int> times;
    for (const examtime::TimeItem &item : items)
        if (item.time)
            times << *item.time;
    QCOMPARE(times, offered);
    QCOMPARE(items.front().caption, QStringLiteral("%1分（この問題の時間）").arg(minutes));
    QCOMPARE(items.back().time, ExamTime());
    QCOMPARE(items.back().caption, QStringLiteral("時間制限なし"));

    // Until the student chooses, the paper's own time; then what was chosen for it.
    QTemporaryDir config;
    const Settings settings(config.filePath(QStringLiteral("varn.conf")));
    QVERIFY(settings.setExamTime(90));
    QCOMPARE(examtime::remembered(settings, minutes, QStringLiteral("quiz")), ExamTime(minutes));
    QVERIFY(examtime::remember(settings, minutes, QStringLiteral("quiz"), std::nullopt));
    QCOMPARE(examtime::remembered(settings, minutes, QStringLiteral("quiz")), ExamTime());
    QCOMPARE(examtime::remembered(settings, minutes, QStringLiteral("other")), ExamTime(minutes));
    QCOMPARE(examtime::remembered(settings, std::nullopt, QStringLiteral("quiz")), ExamTime(90));
}

QTEST_MAIN(TestExamTime)
#include "test_examtime.moc"
