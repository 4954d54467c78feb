#include "Program.h"

#include "Explanations.h"
#include "FrmVarn.h"
#include "HistoryWindow.h"
#include "Look.h"
#include "ProgramFolder.h"
#include "ReferenceWindows.h"
#include "ReviewWindow.h"
#include "ScoreBand.h"
#include "WindowNames.h"
#include "accessibility/Accessibility.h"

#include <QFont>
#include <QUuid>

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
            QString()};
}

Program::Program(Environment environment)
    : m_environment(std::move(environment)), m_dispatcher(m_environment.reportError),
      m_history(std::make_unique<History>(m_environment.historyFile))
{
    installAccessibleInterfaces();
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(gothic, {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(pGothic, {QStringLiteral("IPAPGothic")});

    // Each exam window shows an attempt of its own, which goes with it.
    m_windows.registerWindow(windowNames::exam, [this] {
        auto attempt = std::make_unique<Attempt>(m_environment.clock);
        auto *form = new FrmVarn({*attempt, m_environment.clock, m_environment.soundDevice,
                                  m_environment.programFolder, m_dispatcher, m_windows,
                                  [this] { showReview(); }, [this] { showHistory(); }});
        attempt->setParent(form);
        m_attempt = attempt.release();
        m_attempt->setTimeChoice(initialExamTime());
        followAttempt(*m_attempt);
        m_exam = form;
        return form;
    });
    for (const ScoreBand &band : scoreBands) {
        m_windows.registerWindow(windowNames::passLine(band.number),
                                 [this, n = band.number] { return new PassLineWindow(n, m_exam); });
    }
    m_windows.registerWindow(windowNames::help, [] { return new HelpWindow; });
    m_windows.registerWindow(windowNames::review, [this] {
        m_review = new ReviewWindow(loadExplanations());
        if (m_attempt && m_attempt->lastMarking())
            m_review->showScoredSheet(*m_attempt->lastMarking());
        return m_review.data();
    });
    // A stored attempt's review is the same window, showing what was marked then.
    m_windows.registerWindow(windowNames::history, [this] {
        m_historyWindow = new HistoryWindow(*m_history);
        QObject::connect(m_historyWindow, &HistoryWindow::reviewRequested, m_historyWindow,
                         [this](const AttemptRecord &record) {
                             m_windows.show(windowNames::review);
                             showInReview(scoredSheetOf(record),
                                          AttemptTableModel::whenText(AttemptRow::of(record)));
                         });
        return m_historyWindow.data();
    });
}

ExamTime Program::initialExamTime() const
{
    if (m_environment.examTime)
        return *m_environment.examTime;
    if (m_environment.settingsFile.isEmpty())
        return examtime::designedMinutes;
    return ExamTimeSettings(m_environment.settingsFile).load();
}

void Program::followAttempt(Attempt &attempt)
{
    // The student's choice of time is remembered for the next run.
    QObject::connect(&attempt, &Attempt::timeChoiceChanged, &attempt, [this](ExamTime time) {
        if (!m_environment.settingsFile.isEmpty() &&
            !ExamTimeSettings(m_environment.settingsFile).save(time))
            qWarning("varn: the exam time could not be kept in %s",
                     qUtf8Printable(m_environment.settingsFile));
    });

    // The review shows the last marking: a new one brings it up to date, and a new attempt has
    // none to show.
    QObject::connect(&attempt, &Attempt::scored, &attempt,
                     [this](const ScoredSheet &sheet) { showInReview(sheet, {}); });
    QObject::connect(&attempt, &Attempt::started, &attempt,
                     [this] { m_windows.unload(windowNames::review); });

    // Each attempt is one row of the history: a Score adds it, a Score again before the next
    // Start brings it up to date. A Score that cannot be kept changes nothing in the exam; the
    // history window tells why.
    auto key = std::make_shared<QString>(QUuid::createUuid().toString(QUuid::WithoutBraces));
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
