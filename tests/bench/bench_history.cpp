// The history's costs with 1,000 attempts already kept: Score with its recording beside Score
// recording nothing, the recording alone, and the history window opened and drawn with the memory
// it takes. Usage: bench_history PROGRAM_FOLDER
#include "ProcessFigures.h"
#include "testing/DesignedRecord.h"
#include "testing/Fakes.h"

#include "FrmVarn.h"
#include "HistoryWindow.h"
#include "PaperSections.h"
#include "Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace varn;

namespace {

// The built-in paper's id, which its attempts are kept under.
const QString builtInPaperId = QStringLiteral("varn-geography-1");

constexpr int storedAttempts = 1000;
constexpr double recordGoalMs = 10;
constexpr double windowGoalMs = 150;
constexpr qint64 windowGoalKiB = qint64(10) * 1024;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

AttemptRecord storedAttempt(int i)
{
    AttemptRecord record = testing::designedRecord();
    record.key = QStringLiteral("stored-%1").arg(i);
    record.startedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(qint64(i) * 3600);
    record.scoredAt = record.startedAt->addSecs(3000);
    record.timeLimit = 60;
    record.timeUsed = 3000;
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        SlotRecord &slot = record.slots[std::size_t(n - 1)];
        slot.ticked = {1 + (n + i) % 4};
        slot.scored = (n * 7 + i) % 3 != 0;
        slot.points = slot.scored ? ExamPaper::instance().slot(n).points : 0;
        slot.lastChange = n * 60;
        record.total += slot.points;
        record.sections[std::size_t(sectionOfSlot(n) - 1)] += slot.points;
    }
    return record;
}

// Score pressed `times` times, each after a Start, in milliseconds each.
std::vector<double> timeScores(FrmVarn *form, int times)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        form->cmdスタート_Click();
        QElapsedTimer timer;
        timer.start();
        form->cmd得点_Click();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_history PROGRAM_FOLDER\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("varn/history.sqlite"));
    {
        History filling(file);
        for (int i = 0; i < storedAttempts; ++i) {
            AttemptRecord record = storedAttempt(i);
            if (const HistoryOutcome outcome = filling.record(record); !outcome) {
                std::printf("FAIL: could not fill the history: %s\n",
                            qPrintable(outcome.failure()->describe()));
                return 1;
            }
        }
    }

    // The window: once with an empty history, so that what every window loads (fonts, style)
    // is loaded; then with the full one, its file opened afresh.
    QTemporaryDir emptyFolder;
    {
        History empty(emptyFolder.filePath(QStringLiteral("history.sqlite")));
        HistoryWindow warm(empty, designedOutline());
        warm.show();
        QCoreApplication::processEvents();
        warm.repaint();
    }
    QCoreApplication::processEvents();
    const qint64 rssBefore = residentKiB();
    History history(file);
    const int shownAttempts = int(history.paperAttempts(builtInPaperId).value.size());
    // What of it is reading the file: opening it, the attempts and the rates.
    double readingMs = 0;
    {
        History probe(file);
        QElapsedTimer reading;
        reading.start();
        probe.paperAttempts(builtInPaperId);
        probe.paperSlotRates(builtInPaperId);
        readingMs = double(reading.nsecsElapsed()) / 1e6;
    }
    History fresh(file);
    QElapsedTimer opening;
    opening.start();
    auto window = std::make_unique<HistoryWindow>(fresh, designedOutline());
    const double builtMs = double(opening.nsecsElapsed()) / 1e6;
    PaintCounter chartPaints;
    window->grf合計->installEventFilter(&chartPaints);
    // Shown, and drawn as the window system asks it to be.
    window->show();
    QCoreApplication::processEvents();
    const double windowMs = double(opening.nsecsElapsed()) / 1e6;
    const qint64 rssAfter = residentKiB();
    std::printf("history window with %d attempts: opened and drawn in %.1f ms (goal < %.0f ms; "
                "reading the file %.1f ms of it, built by %.1f ms), memory %lld -> %lld KiB, "
                "+%lld KiB (goal < %lld KiB)\n",
                shownAttempts, windowMs, windowGoalMs, readingMs, builtMs, rssBefore, rssAfter,
                rssAfter - rssBefore, windowGoalKiB);

    varn::testing::TestEnvironment test;
    const auto environmentWith = [&](const QString &historyFile) {
        Environment environment = test.make(QString::fromLocal8Bit(argv[1]));
        environment.historyFile = historyFile;
        return environment;
    };

    // Score beside Score with no history, each in a program of its own.
    constexpr int presses = 101;
    double withoutMs = 0;
    {
        Program program(environmentWith(QString()));
        withoutMs = medianOf(timeScores(program.showExamWindow(), presses));
    }
    double withMs = 0;
    double firstMs = 0;
    {
        Program program(environmentWith(file));
        FrmVarn *form = program.showExamWindow();
        // The first Score opens the file; the later ones find it open.
        firstMs = timeScores(form, 1).front();
        withMs = medianOf(timeScores(form, presses));
    }
    // The recording alone.
    std::vector<double> recordMs;
    {
        History history(file);
        for (int i = 0; i < presses; ++i) {
            AttemptRecord record = storedAttempt(storedAttempts + presses + i);
            QElapsedTimer timer;
            timer.start();
            history.record(record);
            recordMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const double recordMedian = medianOf(recordMs);
    std::printf("history: Score with %d attempts stored, median %.2f ms (first, opening the file: "
                "%.2f ms); Score with no history %.2f ms; the recording alone %.2f ms "
                "(goal < %.0f ms)\n",
                storedAttempts, withMs, firstMs, withoutMs, recordMedian, recordGoalMs);

    bool ok = true;
    if (chartPaints.paints == 0) {
        std::printf("FAIL: the history window was not drawn\n");
        ok = false;
    }
    if (recordMedian >= recordGoalMs || withMs - withoutMs >= recordGoalMs) {
        std::printf("FAIL: recording at Score costs %.2f ms, over %.0f ms\n",
                    std::max(recordMedian, withMs - withoutMs), recordGoalMs);
        ok = false;
    }
    if (windowMs >= windowGoalMs) {
        std::printf("FAIL: the history window took %.1f ms, over %.0f ms\n", windowMs,
                    windowGoalMs);
        ok = false;
    }
    if (rssAfter - rssBefore >= windowGoalKiB) {
        std::printf("FAIL: the history window took %lld KiB, over %lld KiB\n", rssAfter - rssBefore,
                    windowGoalKiB);
        ok = false;
    }
    return ok ? 0 : 1;
}
