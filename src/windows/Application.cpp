#include "Application.h"

#include "reference/ReferenceWindows.h"

#include <QFont>
#include <QtGlobal>

#include <sys/stat.h>

namespace varn {

void setUpApplication()
{
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic")});
    registerProgramWindows();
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
