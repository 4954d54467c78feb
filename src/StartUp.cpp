#include "StartUp.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <string_view>

#include <sys/stat.h>

namespace varn {

namespace {

constexpr const char *usage =
    "Usage: varn [--help] [--version]\n"
    "       varn [--minutes N]\n"
    "\n"
    "A timed mock geography examination with a Japanese interface: a\n"
    "question paper, an answer sheet of 36 questions, a countdown and a\n"
    "score out of 100.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "      --minutes N\n"
    "                 the exam time for this run, 1 to 600 minutes (the\n"
    "                 menu's choice, remembered between runs, otherwise)\n"
    "\n"
    "Qt's own -platform, -display and -style options are also accepted.\n";

// The options Qt takes for itself and that a user may give any Qt program; each takes a value.
bool isToolkitOption(std::string_view arg)
{
    return arg == "-platform" || arg == "-display" || arg == "-style";
}

bool hasDisplay(bool platformGiven)
{
    return platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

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

std::optional<int> handleCommandLine(int argc, char *argv[], StartOptions &options)
{
    bool platformGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("varn %s\n", VARN_VERSION);
            return 0;
        }
        if (arg == "--minutes" || arg.starts_with("--minutes=")) {
            const bool joined = arg.starts_with("--minutes=");
            if (!joined && i + 1 >= argc) {
                std::fputs("varn: --minutes needs a number of minutes, 1 to 600\n", stderr);
                return 2;
            }
            const std::string_view value =
                joined ? arg.substr(std::string_view("--minutes=").size()) : argv[++i];
            const std::optional<int> minutes = examtime::parseMinutes(value);
            if (!minutes) {
                std::fprintf(stderr, "varn: --minutes takes 1 to 600 minutes, not '%.*s'\n",
                             static_cast<int>(value.size()), value.data());
                return 2;
            }
            options.examTime = ExamTime(*minutes);
            continue;
        }
        if (isToolkitOption(arg) && i + 1 < argc) {
            platformGiven = platformGiven || arg != "-style";
            ++i;
            continue;
        }
        if (arg.size() > 1 && arg.front() == '-')
            std::fprintf(stderr, "varn: unknown option '%s' (see varn --help)\n", argv[i]);
        else
            std::fprintf(stderr, "varn: takes no arguments, not '%s' (see varn --help)\n", argv[i]);
        return 2;
    }
    if (!hasDisplay(platformGiven)) {
        std::fputs("varn: no display to show the exam on: DISPLAY is not set"
                   " (start it from a desktop, or try: xvfb-run -a varn)\n",
                   stderr);
        return 1;
    }
    return std::nullopt;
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

void presentApplication()
{
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setApplicationVersion(QStringLiteral(VARN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varn.varn"));
    new IconAfterFirstPaint(QCoreApplication::instance());
}

} // namespace varn
