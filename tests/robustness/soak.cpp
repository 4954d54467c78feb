// Long use of the exam window with the real chime: many attempts run out to 0:00, Start and
// Score pressed over and over, the pass-line and help windows opened and closed. Afterwards the
// student's ticks, the total, memory and open files must be where they were.
#include "bench/ProcessFigures.h"
#include "testing/ExamWindow.h"

#include "ExamPaper.h"

#include <QElapsedTimer>
#include <QPixmapCache>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VARN_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARN_ADDRESS_SANITIZER
#endif
#endif
#ifdef VARN_ADDRESS_SANITIZER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's sanitizer runtime has the function but ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // NOLINT
#endif
#endif

using namespace varn;
using namespace varn::testing;

namespace {

struct Tick {
    int slot;
    int box;
};

// Right in slots 1, 5, 15, 20, 23, 31 and 36 (20 points); slot 2 wrong; slot 20 also has its
// unread box ⑥ ticked, which does not cost it the mark.
const QList<Tick> studentTicks{{1, 1},  {2, 1},  {5, 5},  {15, 2}, {20, 4},
                               {20, 6}, {23, 5}, {31, 6}, {36, 2}};
const QString expectedTotal = QStringLiteral("20");
const QList<int> expectedMarks{1, 5, 15, 20, 23, 31, 36};

constexpr int tickCount = 100000;
constexpr int pressCount = 2000;
constexpr int openingsPerWindow = 500;
constexpr int reviewEvery = 10;
constexpr qint64 memorySlackKiB = qint64(8) * 1024;

// A score that makes Pass-rate open band n's window.
const std::array<QString, 6> bandScores{QStringLiteral("100"), QStringLiteral("85"),
                                        QStringLiteral("60"),  QStringLiteral("40"),
                                        QStringLiteral("2"),   QStringLiteral("0")};
const QString helpWindow = QStringLiteral("frmヘルプ");
const QString reviewWindow = QStringLiteral("frm解答解説");
const QString historyWindow = QStringLiteral("frm成績の記録");

// The pass-line windows of bands 1 to 6, the help window, the review window and the history
// window.
QStringList openedWindows()
{
    QStringList names = windowNames::all();
    names.removeAll(QStringLiteral("frmVarn"));
    return names;
}

// Memory in use: resident memory, or in an AddressSanitizer build, whose quarantine keeps freed
// blocks resident for a while, the heap it has handed out and not had back.
qint64 memoryInUseKiB()
{
#ifdef VARN_ADDRESS_SANITIZER
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return residentKiB();
#endif
}

const char *const memoryMeasure =
#ifdef VARN_ADDRESS_SANITIZER
    "heap in use";
#else
    "RSS";
#endif

// The offscreen platform says on every window shown that it cannot raise windows; thousands of
// those lines would bury the figures.
QtMessageHandler testLogHandler = nullptr;
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    testLogHandler(type, context, text);
}

} // namespace

class Soak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void attemptsRunOutToTimeUp();
    void startAndScorePressedInTurn();
    void passLineAndHelpWindowsOpenAndClose();
    void nothingDrifted();
    void cleanupTestCase();

private:
    // Helpers; each records its failure with QVERIFY and the caller returns on failure.
    void tick();
    void runAttempt(int secondsBeforeStart);
    void pressStartAndScore(int ticksBetween);
    void openAndClose(const QString &name, int round);
    void settle();

    std::unique_ptr<ExamWindow> w;
    qint64 memoryBefore = 0;
    int fdsBefore = 0;
    int ticks = 0;
    int attempts = 0;
    QElapsedTimer elapsed;
};

void Soak::tick()
{
    w->tickAt(w->clock->time.addSecs(1));
    ++ticks;
}

void Soak::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Start, ticks a second apart until the counted tick at second 0 ends it, then Score.
void Soak::runAttempt(int secondsBeforeStart)
{
    FrmVarn *f = w->form;
    w->clock->time = w->clock->time.addSecs(secondsBeforeStart);
    const int second = w->clock->time.second();
    const int ticksToTimeUp = second == 0 ? 60 : 60 - second;
    w->press(f->cmdスタート);
    QCOMPARE(f->lbl秒->caption(), QStringLiteral("0:01"));
    for (int k = 1; k < ticksToTimeUp; ++k) {
        tick();
        QVERIFY(f->tmr時間->isEnabled());
    }
    tick();
    QCOMPARE(f->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(!f->tmr時間->isEnabled());
    QVERIFY(!f->cmdスタート->isEnabled());
    w->press(f->cmd得点);
    QCOMPARE(f->lbl得点->caption(), expectedTotal);
    ++attempts;
}

void Soak::pressStartAndScore(int ticksBetween)
{
    FrmVarn *f = w->form;
    w->press(f->cmdスタート);
    QVERIFY(!f->cmdスタート->isEnabled());
    QCOMPARE(f->lbl得点->caption(), QString());
    for (int k = 0; k < ticksBetween; ++k)
        tick();
    w->press(f->cmd得点);
    QVERIFY(f->cmdスタート->isEnabled());
    QVERIFY(!f->tmr時間->isEnabled());
    QCOMPARE(f->lbl秒->caption(), QString());
    QCOMPARE(f->lbl得点->caption(), expectedTotal);
}

// Opens one window and closes it again: a pass-line window by Pass-rate on alternate rounds, the
// help, review and history windows by their menu items on alternate rounds, and through the
// registry otherwise.
void Soak::openAndClose(const QString &name, int round)
{
    WindowRegistry &registry = w->program->windows();
    const bool byTheWindow = round % 2 == 0;
    if (name == helpWindow && byTheWindow) {
        w->form->mnuAbout->trigger();
    } else if (name == reviewWindow && byTheWindow) {
        w->form->mnuReview->trigger();
    } else if (name == historyWindow && byTheWindow) {
        w->form->mnuHistory->trigger();
    } else if (byTheWindow && name != windowNames::paperPassLine) {
        const int band = name.back().digitValue();
        w->form->lbl得点->setCaption(bandScores[static_cast<std::size_t>(band - 1)]);
        w->press(w->form->cmd合格率);
    } else {
        registry.show(name);
    }
    QWidget *window = registry.find(name);
    QVERIFY2(window && window->isVisible(), qPrintable(name));
    settle(); // let it paint
    registry.unload(name);
    settle();
    QVERIFY(!registry.find(name));
}

void Soak::initTestCase()
{
    elapsed.start();
    testLogHandler = qInstallMessageHandler(quietOffscreenNotices);
    // Qt's pixmap cache keeps up to 10 MiB of style pixmaps keyed by palette, and every new
    // window brings new palettes, so it fills over the first few thousand openings. Switched off,
    // the figures show what the program itself holds.
    QPixmapCache::setCacheLimit(0);
    w = std::make_unique<ExamWindow>(ExamWindow::Options{.realSound = true});
    w->clock->time = QTime(23, 40, 17); // the soak runs through midnight
    for (const Tick &t : studentTicks)
        w->click(t.slot, t.box);
    w->press(w->form->cmd得点);
    QCOMPARE(w->form->lbl得点->caption(), expectedTotal);
    QCOMPARE(w->visibleMarks(), expectedMarks);

    // One round of everything first, so that caches and pools are filled before measuring.
    for (int i = 0; i < 5; ++i) {
        runAttempt(i * 11);
        if (QTest::currentTestFailed())
            return;
    }
    for (int i = 0; i < 20; ++i) {
        pressStartAndScore(i % 3);
        if (QTest::currentTestFailed())
            return;
    }
    for (int i = 0; i < 4; ++i) {
        for (const QString &name : openedWindows()) {
            openAndClose(name, i);
            if (QTest::currentTestFailed())
                return;
        }
    }
    w->press(w->form->cmd得点);
    settle();
    memoryBefore = memoryInUseKiB();
    fdsBefore = openDescriptors();
    QVERIFY(memoryBefore > 0 && fdsBefore > 0);
    ticks = 0;
    attempts = 0;
    std::printf("soak: warmed up after %lld ms: %s %lld KiB, %d open files\n",
                static_cast<long long>(elapsed.elapsed()), memoryMeasure,
                static_cast<long long>(memoryBefore), fdsBefore);
}

void Soak::attemptsRunOutToTimeUp()
{
    QElapsedTimer timer;
    timer.start();
    // Attempts start at varying seconds, so countdowns of every length from 1 to 60 ticks occur.
    while (ticks < tickCount) {
        runAttempt((attempts * 13) % 60);
        if (QTest::currentTestFailed())
            return;
        if (attempts % 50 == 0)
            settle();
    }
    settle();
    std::printf("soak: %d ticks in %d attempts, each ended at 0:00, in %lld ms\n", ticks, attempts,
                static_cast<long long>(timer.elapsed()));
}

void Soak::startAndScorePressedInTurn()
{
    QElapsedTimer timer;
    timer.start();
    const int ticksBefore = ticks;
    for (int i = 0; i < pressCount / 2; ++i) {
        // 0 to 4 ticks between the presses; some attempts cross second 0 and time up first.
        pressStartAndScore(i % 5);
        if (QTest::currentTestFailed())
            return;
        if (i % 50 == 0)
            settle();
    }
    settle();
    std::printf("soak: %d Start and Score presses with %d ticks between, in %lld ms\n", pressCount,
                ticks - ticksBefore, static_cast<long long>(timer.elapsed()));
}

void Soak::passLineAndHelpWindowsOpenAndClose()
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < openingsPerWindow; ++i) {
        for (const QString &name : openedWindows()) {
            // The review window builds 36 rows and every 解説 each time: a tenth as often keeps
            // the soak within its time in a sanitizer build.
            if (name == reviewWindow && i % reviewEvery != 0)
                continue;
            openAndClose(name, i / (name == reviewWindow ? reviewEvery : 1));
            if (QTest::currentTestFailed())
                return;
        }
    }
    std::printf("soak: the six pass-line windows and the help window opened and closed %d times "
                "each, the review window %d times, in %lld ms\n",
                openingsPerWindow, openingsPerWindow / reviewEvery,
                static_cast<long long>(timer.elapsed()));
}

void Soak::nothingDrifted()
{
    FrmVarn *f = w->form;
    // The student's ticks are all still there, and no other box is ticked.
    for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
        for (int k = 1; k <= slot.boxCount; ++k) {
            const bool ticked = std::any_of(studentTicks.begin(), studentTicks.end(), [&](Tick t) {
                return t.slot == slot.number && t.box == k;
            });
            QCOMPARE(f->chkVarn(slot.number).item(k)->value(), ticked ? 1 : 0);
        }
    }
    w->press(f->cmd得点);
    QCOMPARE(f->lbl得点->caption(), expectedTotal);
    QCOMPARE(w->visibleMarks(), expectedMarks);
    // Every tick opened the same unchanged chime; it was decoded once.
    const auto *chime = dynamic_cast<const SoundEffectDevice *>(f->MMControl1->device());
    QVERIFY(chime);
    QCOMPARE(chime->loadCount(), 1);
    QVERIFY2(
        w->errors().isEmpty(),
        qPrintable(w->errors().isEmpty() ? QString() : Dispatcher::reportText(w->errors()[0])));

    settle();
    const qint64 memoryAfter = memoryInUseKiB();
    const int fdsAfter = openDescriptors();
    std::printf(
        "soak: %s %lld -> %lld KiB (%+lld KiB, allowed %lld), open files %d -> %d; "
        "%lld ms in all\n",
        memoryMeasure, static_cast<long long>(memoryBefore), static_cast<long long>(memoryAfter),
        static_cast<long long>(memoryAfter - memoryBefore), static_cast<long long>(memorySlackKiB),
        fdsBefore, fdsAfter, static_cast<long long>(elapsed.elapsed()));
    std::fflush(stdout);
    QVERIFY2(memoryAfter - memoryBefore <= memorySlackKiB, "memory in use grew");
    QCOMPARE(fdsAfter, fdsBefore);
}

void Soak::cleanupTestCase()
{
    w.reset();
    qInstallMessageHandler(testLogHandler);
}

QTEST_MAIN(Soak)
#include "soak.moc"
