#include "Program.h"

#include "Explanations.h"
#include "FrmVarn.h"
#include "Look.h"
#include "ProgramFolder.h"
#include "ReferenceWindows.h"
#include "ReviewWindow.h"
#include "ScoreBand.h"
#include "WindowNames.h"
#include "accessibility/Accessibility.h"

#include <QFont>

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
            std::nullopt,
            ExamTimeSettings::defaultFilePath()};
}

Program::Program(Environment environment)
    : m_environment(std::move(environment)), m_dispatcher(m_environment.reportError)
{
    installAccessibleInterfaces();
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(gothic, {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(pGothic, {QStringLiteral("IPAPGothic")});

    // Each exam window shows an attempt of its own, which goes with it.
    m_windows.registerWindow(windowNames::exam, [this] {
        auto attempt = std::make_unique<Attempt>(m_environment.clock);
        auto *form = new FrmVarn({*attempt, m_environment.clock, m_environment.soundDevice,
                                  m_environment.programFolder, m_dispatcher, m_windows});
        attempt->setParent(form);
        m_attempt = attempt.release();
        m_attempt->setTimeChoice(initialExamTime());
        followAttempt(*m_attempt);
        return form;
    });
    for (const ScoreBand &band : scoreBands) {
        m_windows.registerWindow(windowNames::passLine(band.number), [this, n = band.number] {
            return new PassLineWindow(n, m_windows.find(windowNames::exam));
        });
    }
    m_windows.registerWindow(windowNames::help, [] { return new HelpWindow; });
    m_windows.registerWindow(windowNames::review, [this] {
        auto *review = new ReviewWindow(loadExplanations());
        if (m_attempt && m_attempt->lastMarking())
            review->showScoredSheet(*m_attempt->lastMarking());
        return review;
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
    QObject::connect(&attempt, &Attempt::scored, &attempt, [this](const ScoredSheet &sheet) {
        if (auto *review = qobject_cast<ReviewWindow *>(m_windows.find(windowNames::review)))
            review->showScoredSheet(sheet);
    });
    QObject::connect(&attempt, &Attempt::started, &attempt,
                     [this] { m_windows.unload(windowNames::review); });
}

Program::~Program() = default;

FrmVarn *Program::showExamWindow()
{
    return qobject_cast<FrmVarn *>(m_windows.show(windowNames::exam));
}

} // namespace varn
