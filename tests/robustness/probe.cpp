// One attempt in the real exam window, run from the folder the probe lies in with whatever chime
// and question document that folder holds: a countdown from second 58 to 0:00 on a stepped clock,
// three right answers ticked by mouse, Score. The dispatcher keeps its own reporter, so a run-time
// error would show a message box; one showing at any moment fails the probe.
// Prints one line and exits 0 when everything held, 1 otherwise. Used by damaged_files.
#include "Dispatcher.h"
#include "FrmVarn.h"
#include "LocalClock.h"
#include "Program.h"
#include "testing/Fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace varn;

namespace {

struct Answer {
    int slot;
    int box;
};
// 3 + 2 + 2 points.
const std::array<Answer, 3> rightAnswers{{{1, 1}, {6, 3}, {31, 6}}};
const QString expectedTotal = QStringLiteral("7");

const QString noticeText = QStringLiteral("問題文を表示できません。");
const QString paperHeading = QStringLiteral("模擬試験問題"); // the title, without its wide space

QStringList failures;
QStringList messageBoxes;

void expect(bool holds, const QString &what)
{
    if (!holds)
        failures << what;
}

// Any message box, modal or not, is noted and dismissed so that the run can go on to its end.
void dismissMessageBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible()) {
            messageBoxes << box->text().simplified();
            box->done(QMessageBox::Ok);
        }
    }
}

QString pageZero(const FrmVarn *form)
{
    if (form->stbVarn->currentIndex() != 0 || !form->Scriptlet1->isVisible())
        return QStringLiteral("hidden");
    const QString text = form->Scriptlet1->toPlainText();
    if (text.contains(noticeText))
        return QStringLiteral("notice");
    if (text.contains(paperHeading))
        return QStringLiteral("paper");
    return text.trimmed().isEmpty() ? QStringLiteral("blank") : QStringLiteral("other");
}

// Steps run one after another from the event loop, so that paints, the question document's load
// and any message box get their turn in between.
class Steps {
public:
    void then(int delayMs, std::function<void()> action)
    {
        m_steps.push_back({delayMs, std::move(action)});
    }
    void start() { next(); }

private:
    struct Step {
        int delayMs;
        std::function<void()> action;
    };
    void next()
    {
        if (m_at == m_steps.size())
            return;
        const Step &step = m_steps[m_at++];
        QTimer::singleShot(step.delayMs, qApp, [this, &step] {
            step.action();
            next();
        });
    }
    std::vector<Step> m_steps;
    std::size_t m_at = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Everything as the program has it, but a clock that steps at the probe's pace.
    auto clock = std::make_shared<testing::FakeClock>(QTime(12, 30, 58));
    Environment environment = Environment::system();
    environment.clock = clock;
    Program program(environment);

    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &dismissMessageBoxes);
    watcher.start(0);

    FrmVarn *form = program.showExamWindow();
    const auto tick = [&] {
        clock->time = clock->time.addSecs(1);
        program.dispatcher().run([form] { form->tmr時間_Timer(); });
    };

    QString countdown;
    QString page;
    Steps steps;
    // The question document is read once the window has been painted.
    steps.then(0, [&] {
        expect(QTest::qWaitForWindowExposed(form), QStringLiteral("window not shown"));
        expect(QTest::qWaitFor([&] { return !form->Scriptlet1->toPlainText().isEmpty(); }, 5000),
               QStringLiteral("question page never filled"));
    });
    steps.then(0, [&] {
        QTest::mouseClick(form->cmdスタート, Qt::LeftButton);
        expect(form->lbl秒->caption() == QStringLiteral("0:01"),
               QStringLiteral("Start: ") + form->lbl秒->caption());
    });
    steps.then(10, [&] {
        tick(); // second 59
        expect(form->lbl秒->caption() == QStringLiteral("0:01") && form->tmr時間->isEnabled(),
               QStringLiteral("second 59: ") + form->lbl秒->caption());
    });
    steps.then(10, [&] {
        tick(); // second 0: time is up and the chime is played
        countdown = form->lbl秒->caption();
        expect(countdown == QStringLiteral("0:00"),
               QStringLiteral("time-up: ") + form->lbl秒->caption());
        expect(!form->tmr時間->isEnabled(), QStringLiteral("timer still running at 0:00"));
    });
    // Time for the chime to load and start, or to fail to.
    steps.then(300, [&] {
        expect(form->lbl秒->caption() == QStringLiteral("0:00"),
               QStringLiteral("after time-up: ") + form->lbl秒->caption());
        for (const Answer &a : rightAnswers) {
            TabbedDialog *sheet = form->SSTab1;
            QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->tabRect(a.slot - 1).center());
            CheckBox *box = form->chkVarn(a.slot).item(a.box);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            expect(box->value() == CheckBox::Checked,
                   QStringLiteral("box %1 of slot %2 not ticked").arg(a.box).arg(a.slot));
        }
    });
    steps.then(10, [&] {
        QTest::mouseClick(form->cmd得点, Qt::LeftButton);
        expect(form->lbl得点->caption() == expectedTotal,
               QStringLiteral("total ") + form->lbl得点->caption());
        for (const Answer &a : rightAnswers)
            expect(!form->pctマル.item(a.slot)->isHidden(),
                   QStringLiteral("slot %1 not marked").arg(a.slot));
        expect(form->lbl秒->caption().isEmpty() && form->cmdスタート->isEnabled(),
               QStringLiteral("Score did not end the attempt"));
        page = pageZero(form);
        expect(page == QStringLiteral("paper") || page == QStringLiteral("notice"),
               QStringLiteral("page 0 shows ") + page);
    });
    // A late message box still counts.
    steps.then(200, [&] { QCoreApplication::exit(0); });

    QTimer::singleShot(10000, &app, [] {
        failures << QStringLiteral("timed out");
        QCoreApplication::exit(1);
    });
    QElapsedTimer elapsed;
    elapsed.start();
    steps.start();
    QApplication::exec();
    dismissMessageBoxes();

    for (const QString &text : std::as_const(messageBoxes))
        failures << QStringLiteral("message box: ") + text;
    const bool ok = failures.isEmpty();
    std::printf("probe: %s countdown=%s total=%s page0=%s (%lld ms)%s%s\n", ok ? "ok" : "FAIL",
                qPrintable(countdown), qPrintable(form->lbl得点->caption()), qPrintable(page),
                static_cast<long long>(elapsed.elapsed()), ok ? "" : ": ",
                qPrintable(failures.join(QStringLiteral("; "))));
    return ok ? 0 : 1;
}
