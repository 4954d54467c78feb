#include "Program.h"

#include "FrmVarn.h"
#include "Look.h"
#include "ProgramFolder.h"
#include "ReferenceWindows.h"
#include "ScoreBand.h"
#include "WindowNames.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <sys/stat.h>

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
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(gothic, {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(pGothic, {QStringLiteral("IPAPGothic")});

    m_windows.registerWindow(windowNames::exam, [this] { return new FrmVarn(*this); });
    for (const ScoreBand &band : scoreBands) {
        m_windows.registerWindow(windowNames::passLine(band.number), [this, n = band.number] {
            return new PassLineWindow(n, m_windows.find(windowNames::exam));
        });
    }
    m_windows.registerWindow(windowNames::help, [] { return new HelpWindow; });
}

Program::~Program() = default;

FrmVarn *Program::showExamWindow()
{
    return qobject_cast<FrmVarn *>(m_windows.show(windowNames::exam));
}

namespace {

// Gives the application its window icon once the first window has been painted. Reading the
// picture, and finding the image-format plug-ins to read it with, would otherwise come before
// the first window shows; the window manager takes the icon a moment later just the same.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QObject *parent) : QObject(parent)
    {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            parent()->removeEventFilter(this);
            // The expose is painted before control returns to the event loop.
            QTimer::singleShot(0, this, [this] {
                // The window manager shows the icon at 64 pixels at the most.
                QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/varn-64.png")));
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void presentApplication()
{
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varn.varn"));
    new IconAfterFirstPaint(QCoreApplication::instance());
}

void useOnlyAnExistingSessionBus()
{
    // With no session bus named, libdbus first tries the user bus at $XDG_RUNTIME_DIR/bus and
    // then autolaunches one through dbus-launch for whoever asks (the accessibility bridge, the
    // global-menu probe). That daemon outlives the program and writes under $HOME. A desktop
    // session names its bus or runs the user bus; without either, the program does without one.
    // "disabled:" is no transport libdbus knows, so connecting fails at once and quietly.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat userBus {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &userBus) == 0 &&
        S_ISSOCK(userBus.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace varn
