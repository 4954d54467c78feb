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
    return {std::make_shared<SystemClock>(), soundModule(programFolder), programFolder,
            Dispatcher::messageBox()};
}

Program::Program(Environment environment)
    : m_environment(std::move(environment)), m_dispatcher(m_environment.reportError)
{
    installAccessibleInterfaces();
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(gothic, {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(pGothic, {QStringLiteral("IPAPGothic")});

    m_windows.registerWindow(windowNames::exam, [this] {
        return new FrmVarn({m_environment.clock, m_environment.soundDevice,
                            m_environment.programFolder, m_dispatcher, m_windows});
    });
    for (const ScoreBand &band : scoreBands) {
        m_windows.registerWindow(windowNames::passLine(band.number), [this, n = band.number] {
            return new PassLineWindow(n, m_windows.find(windowNames::exam));
        });
    }
    m_windows.registerWindow(windowNames::help, [] { return new HelpWindow; });
    m_windows.registerWindow(windowNames::review,
                             [] { return new ReviewWindow(storedExplanations()); });
}

Program::~Program() = default;

FrmVarn *Program::showExamWindow()
{
    return qobject_cast<FrmVarn *>(m_windows.show(windowNames::exam));
}

} // namespace varn
