#include "Program.h"

#include "DateTimeText.h"
#include "Explanations.h"
#include "FrmVarn.h"
#include "HistoryWindow.h"
#include "Look.h"
#include "PaperChooser.h"
#include "PaperTexts.h"
#include "ProgramFolder.h"
#include "ReferenceWindows.h"
#include "ReviewWindow.h"
#include "ScoreBand.h"
#include "Settings.h"
#include "WindowNames.h"
#include "accessibility/Accessibility.h"

#include <QFont>
#include <QMessageBox>
#include <QUuid>
#include <QtConcurrent>
#include <algorithm>

namespace varn {

Environment Environment::system()
{
    return system(applicationFolder());
}

Environment Environment::system(const QString &programFolder)
{
    return {std::make_shared<SystemClock>(),
            soundModule(programFolder),
            programFolder,
            Dispatcher::messageBox(),
            QString(),
            std::nullopt,
            QString(),
            std::nullopt};
}

Program::Program(Environment environment)
    : m_environment(std::move(environment)), m_dispatcher(m_environment.reportError),
      m_history(std::make_unique<History>(m_environment.historyFile))
{
    installAccessibleInterfaces();
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(gothic, {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(pGothic, {QStringLiteral("IPAPGothic")});

    openInitialPaper();

    // Each exam window shows an attempt of its own, at the paper on screen, which goes with it.
    m_windows.registerWindow(windowNames::exam, [this] {
        auto attempt = std::make_unique<Attempt>(m_environment.clock, m_key, m_outline);
        // Before the window is built, so that it is built as the 解き直し it shows.
        if (std::optional<Retake> retake = std::exchange(m_nextRetake, std::nullopt))
            attempt->setRetake(std::move(*retake));
        auto *form = new FrmVarn({*attempt, m_paper, m_environment.clock, m_environment.soundDevice,
                                  m_environment.programFolder, m_dispatcher, m_windows,
                                  [this] { showReview(); }, [this] { showHistory(); },
                                  [this] { choosePaper(); }});
        attempt->setParent(form);
        m_attempt = attempt.release();
        // A window that replaces another goes on with the time chosen there.
        m_attempt->setTimeChoice(m_carriedTime ? *std::exchange(m_carriedTime, std::nullopt)
                                               : initialExamTime());
        followAttempt(*m_attempt);
        m_exam = form;
        return form;
    });
    for (const ScoreBand &band : scoreBands) {
        m_windows.registerWindow(windowNames::passLine(band.number),
                                 [this, n = band.number] { return new PassLineWindow(n, m_exam); });
    }
    // A paper's own bands: the window of the band the attempt's last total reaches.
    // The exam window shows it only for a marked attempt at a paper with bands whose lowest
    // the total reaches.
    m_windows.registerWindow(windowNames::paperPassLine, [this] {
        const int score =
            m_attempt && m_attempt->lastMarking() ? m_attempt->lastMarking()->marking.total : 0;
        const std::size_t band = passLineFor(m_paper->passLines, score).value_or(0);
        return new PaperPassLineWindow(*m_paper, band, score, m_exam);
    });
    m_windows.registerWindow(windowNames::help, [] { return new HelpWindow; });
    m_windows.registerWindow(windowNames::review, [this] {
        m_review = new ReviewWindow(m_key, m_outline, explanationsOf(*m_paper));
        if (m_attempt && m_attempt->lastMarking())
            m_review->showScoredSheet(*m_attempt->lastMarking());
        // A 解き直し of what the review shows: this attempt's marking, or a stored attempt's.
        QObject::connect(m_review, &ReviewWindow::retakeRequested, m_review,
                         [this](RetakeKind kind) {
                             if (!m_review || !m_review->scoredSheet())
                                 return;
                             const ScoredSheet sheet = *m_review->scoredSheet();
                             const QString fromKey = m_reviewOfStored ? m_reviewedKey
                                                     : m_attemptKey   ? *m_attemptKey
                                                                      : QString();
                             startRetake(kind, sheet, fromKey);
                         });
        return m_review.data();
    });
    // A stored attempt's review is the same window, showing what was marked then.
    m_windows.registerWindow(windowNames::history, [this] {
        m_historyWindow = new HistoryWindow(*m_history, *m_outline, m_paper->scoreRanges());
        QObject::connect(m_historyWindow, &HistoryWindow::reviewRequested, m_historyWindow,
                         [this](const AttemptRecord &record) {
                             // The review knows the paper on screen: another paper's attempt,
                             // or one at an earlier version of this paper, is not its to show.
                             if (record.paper.identity != m_outline->identity) {
                                 tellOtherPaper(record);
                                 return;
                             }
                             m_windows.show(windowNames::review);
                             showInReview(scoredSheetOf(record),
                                          dateTimeText(record.startedAt.value_or(record.scoredAt)));
                             m_reviewedKey = record.key;
                         });
        // A 解き直し of a stored attempt is made at the paper on screen, as its review is.
        QObject::connect(m_historyWindow, &HistoryWindow::retakeRequested, m_historyWindow,
                         [this](RetakeKind kind, const AttemptRecord &record) {
                             if (record.paper.identity != m_outline->identity) {
                                 tellOtherPaper(record, true);
                                 return;
                             }
                             startRetake(kind, scoredSheetOf(record), record.key);
                         });
        return m_historyWindow.data();
    });
}

ExamTime Program::initialExamTime() const
{
    if (m_environment.examTime)
        return *m_environment.examTime;
    return examtime::remembered(Settings(m_environment.settingsFile), m_paper->offeredMinutes(),
                                m_paper->id);
}

void Program::followAttempt(Attempt &attempt)
{
    // The student's choice of time is remembered for the next run.
    QObject::connect(&attempt, &Attempt::timeChoiceChanged, &attempt, [this](ExamTime time) {
        if (!examtime::remember(Settings(m_environment.settingsFile), m_paper->offeredMinutes(),
                                m_paper->id, time))
            qWarning("varn: the exam time could not be kept in %s",
                     qUtf8Printable(m_environment.settingsFile));
    });

    // The review shows the last marking: a new one brings it up to date, and a new attempt has
    // none to show.
    QObject::connect(&attempt, &Attempt::scored, &attempt,
                     [this](const ScoredSheet &sheet) { showInReview(sheet, {}); });
    QObject::connect(&attempt, &Attempt::started, &attempt, [this] {
        ++m_starts;
        m_windows.unload(windowNames::review);
    });

    // Each attempt is one row of the history: a Score adds it, a Score again before the next
    // Start brings it up to date. A Score that cannot be kept changes nothing in the exam; the
    // history window tells why.
    auto key = std::make_shared<QString>(QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_attemptKey = key;
    QObject::connect(&attempt, &Attempt::started, &attempt,
                     [key] { *key = QUuid::createUuid().toString(QUuid::WithoutBraces); });
    QObject::connect(&attempt, &Attempt::scored, &attempt, [this, &attempt, key] {
        if (!m_history->isEnabled())
            return;
        AttemptRecord record = recordOf(attempt, *key);
        m_history->record(record);
    });
}

void Program::showInReview(const ScoredSheet &sheet, const QString &storedAt)
{
    ReviewWindow *review = m_review;
    if (!review)
        return;
    review->showScoredSheet(sheet);
    // A stored attempt's review says which attempt it is.
    review->setWindowTitle(storedAt.isEmpty()
                               ? QStringLiteral("解答・解説")
                               : QStringLiteral("解答・解説（%1 の記録）").arg(storedAt));
    m_reviewOfStored = !storedAt.isEmpty();
}

Program::~Program() = default;

FrmVarn *Program::showExamWindow()
{
    m_windows.show(windowNames::exam);
    return m_exam;
}

void Program::openInitialPaper()
{
    // The window opens at once with the command line's paper or the built-in one; a remembered
    // paper is read off the GUI thread meanwhile, and takes its place when it reads.
    setPaper(m_environment.paper ? *m_environment.paper : builtInPaper());
    if (m_environment.paper)
        return;
    const std::optional<PaperEntry> remembered =
        rememberedPaper(Settings(m_environment.settingsFile));
    if (remembered && remembered->id != m_paper->id)
        openPaper(*remembered);
}

void Program::openPaper(const PaperEntry &entry)
{
    // One read at a time: a later choice replaces an earlier one still in flight, whichever
    // would have finished first.
    delete m_reading.data();
    // Reading checks every file of the paper: not on the GUI thread.
    auto *reading = new QFutureWatcher<PaperRead>(&m_anchor);
    m_reading = reading;
    const int startsAtChoice = m_starts;
    QObject::connect(reading, &QFutureWatcher<PaperRead>::finished, &m_anchor,
                     [this, reading, entry, startsAtChoice] {
                         reading->deleteLater();
                         m_reading.clear();
                         PaperRead read = reading->result();
                         if (auto *faults = std::get_if<PaperFaults>(&read)) {
                             tellUnreadablePaper(entry, *faults);
                             return;
                         }
                         // An attempt begun while the paper was read is the student's: it is
                         // not thrown away for a choice made before it.
                         if (m_starts != startsAtChoice) {
                             tellPaperNotSwitched(entry);
                             return;
                         }
                         showPaper(std::make_shared<const Paper>(std::get<Paper>(std::move(read))),
                                   entry);
                     });
    reading->setFuture(QtConcurrent::run([path = entry.path] { return readPaper(path); }));
}

void Program::setPaper(std::shared_ptr<const Paper> paper)
{
    m_paper = std::move(paper);
    m_key = std::make_shared<const AnswerKey>(m_paper->answerKey());
    m_outline = std::make_shared<const PaperOutline>(m_paper->outline());
}

bool Program::isReadingPaper() const
{
    return !m_reading.isNull();
}

void Program::showPaper(std::shared_ptr<const Paper> paper, const PaperEntry &entry)
{
    // A time chosen goes on to the next paper only when both offer the same times; a paper with
    // a time of its own starts with the time chosen for it, else its own.
    const std::optional<int> minutesBefore = m_paper->offeredMinutes();
    setPaper(std::move(paper));
    replaceExamWindow(minutesBefore == m_paper->offeredMinutes());
    if (m_historyWindow)
        m_historyWindow->showPaper(*m_outline, m_paper->scoreRanges());
    PaperEntry chosen = entry;
    chosen.id = m_paper->id;
    chosen.title = m_paper->title;
    if (!rememberPaper(Settings(m_environment.settingsFile), chosen))
        qWarning("varn: the paper chosen could not be kept in %s",
                 qUtf8Printable(m_environment.settingsFile));
}

void Program::tellPaperNotSwitched(const PaperEntry &entry)
{
    // Not modal: the clock of the attempt just begun is running.
    auto *box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("問題を選ぶ"),
        QStringLiteral("問題「%1」の読み込み中に試験が始まったため、表示中の問題のまま続けます。")
            .arg(entry.title.isEmpty() ? entry.path : entry.title),
        QMessageBox::Ok, m_exam);
    box->setInformativeText(QStringLiteral(
        "その問題に切り替えるには、試験の後でゲームの「問題を選ぶ」を使ってください。"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void Program::startRetake(RetakeKind kind, const ScoredSheet &from, const QString &fromKey)
{
    const auto slots = static_cast<std::size_t>(m_key->slotCount());
    QWidget *over = m_historyWindow ? static_cast<QWidget *>(m_historyWindow) : m_exam.data();
    if (m_review && m_review->isVisible())
        over = m_review;
    // A sheet of another paper cannot lay its ticks on this one's panels; nor can one whose
    // ticks, read back from a file, are not on them.
    const auto fits = [&] {
        if (!from.paper || from.paper->identity != m_outline->identity ||
            from.marking.slots.size() != slots || from.ticked.size() != slots)
            return false;
        for (std::size_t at = 0; at < slots; ++at) {
            const int boxes = m_key->slot(static_cast<int>(at) + 1).boxCount;
            if (std::ranges::any_of(from.ticked[at],
                                    [boxes](int box) { return box < 1 || box > boxes; }))
                return false;
        }
        return true;
    };
    if (!fits()) {
        QMessageBox::information(over, QStringLiteral("解き直し"),
                                 QStringLiteral("この記録は表示中の問題のものではないため、"
                                                "解き直せません。"));
        return;
    }
    std::vector<bool> open = retakeSlots(kind, from.marking, from.unsure);
    if (std::ranges::none_of(open, [](bool slot) { return slot; })) {
        QMessageBox::information(
            over, QStringLiteral("解き直し"),
            kind == RetakeKind::Wrong
                ? QStringLiteral("間違えた問題はありません。")
                : QStringLiteral("間違えた問題も自信なしの問題もありません。"));
        return;
    }
    // The new attempt runs its share of the time chosen on screen.
    m_nextRetake = Retake{kind, fromKey, std::move(open), from.ticked};
    replaceExamWindow(true);
    m_nextRetake.reset();
}

void Program::replaceExamWindow(bool carryTime)
{
    if (m_attempt && carryTime)
        m_carriedTime = m_attempt->timeChoice();
    // The review is of the attempt that goes with the old window.
    m_windows.unload(windowNames::review);
    m_windows.replace(windowNames::exam,
                      [](QWidget *old, QWidget *fresh) { fresh->setGeometry(old->geometry()); });
    m_carriedTime.reset();
}

void Program::tellOtherPaper(const AttemptRecord &record, bool retake)
{
    QMessageBox box(QMessageBox::Information,
                    retake ? QStringLiteral("解き直し") : QStringLiteral("解答・解説"),
                    QStringLiteral("この記録は、表示中の問題ではなく「%1」のものです。")
                        .arg(record.paper.title),
                    QMessageBox::Ok, m_historyWindow);
    box.setInformativeText(
        record.paper.id == m_outline->id
            ? QStringLiteral("この問題は記録の後で変更されたため、%1できません。")
                  .arg(retake ? QStringLiteral("解き直し") : QStringLiteral("解答・解説を表示"))
            : QStringLiteral("%1には、ゲームの「問題を選ぶ」でその問題に切り替えてください。")
                  .arg(retake ? QStringLiteral("解き直す") : QStringLiteral("解答・解説を見る")));
    box.exec();
}

void Program::tellUnreadablePaper(const PaperEntry &entry, const PaperFaults &faults)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("問題を選ぶ"),
                    QStringLiteral("問題「%1」を読み込めませんでした。表示中の問題はそのままです。")
                        .arg(entry.title.isEmpty() ? entry.path : entry.title),
                    QMessageBox::Ok, m_exam);
    box.setInformativeText(QStringLiteral("%1\n\n%2").arg(entry.path, faultsText(faults)));
    box.exec();
}

void Program::choosePaper()
{
    // What the history says of each paper is read here, where the history lives; the papers
    // themselves, each read whole, off the GUI thread as the chooser asks.
    std::vector<PaperSummary> held;
    if (m_history->isEnabled())
        held = m_history->papers().value;
    const auto load = [held] { return installedPaperChoices(held); };
    const QString current = m_outline->id;
    PaperChooser chooser(load, current, m_exam);
    if (chooser.exec() != QDialog::Accepted || !chooser.chosen())
        return;
    // The paper on screen chosen again goes on as it is: nothing of the attempt is lost.
    if (chooser.chosen()->id != current)
        openPaper(*chooser.chosen());
}

ReviewWindow *Program::showReview()
{
    if (!m_attempt || !m_attempt->lastMarking())
        return nullptr;
    m_windows.show(windowNames::review);
    // This attempt's, even where the review last showed a stored one.
    showInReview(*m_attempt->lastMarking(), {});
    return m_review;
}

FrmVarn *Program::examWindow() const
{
    return m_exam;
}

ReviewWindow *Program::reviewWindow() const
{
    return m_review;
}

HistoryWindow *Program::historyWindow() const
{
    return m_historyWindow;
}

HistoryWindow *Program::showHistory()
{
    m_windows.show(windowNames::history);
    return m_historyWindow;
}

} // namespace varn
