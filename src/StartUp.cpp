#include "StartUp.h"

#include "History.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace varn {

namespace {

constexpr const char *usage =
    "Usage: varn [--help] [--version]\n"
    "       varn [--minutes N] [--history-file PATH | --no-history]\n"
    "       varn [--history-file PATH] --export-history FILE.csv\n"
    "\n"
    "A timed mock geography examination with a Japanese interface: a\n"
    "question paper, an answer sheet of 36 questions, a countdown and a\n"
    "score out of 100. Every attempt's Score is kept in\n"
    "$XDG_DATA_HOME/varn/history.sqlite (~/.local/share/varn/ when unset),\n"
    "and the exam time chosen in $XDG_CONFIG_HOME/varn/varn.conf\n"
    "(~/.config/varn/); nothing else is written.\n"
    "\n"
    "  -h, --help                 print this help and exit\n"
    "      --version              print the version and exit\n"
    "      --minutes N            the exam time for this run, 1 to 600 minutes\n"
    "                             (else the one chosen in the menu)\n"
    "      --history-file PATH    keep the attempts in PATH instead\n"
    "      --no-history           keep no attempts and no exam time chosen:\n"
    "                             write no file at all\n"
    "      --export-history FILE  write the attempts to FILE as CSV (UTF-8) and\n"
    "                             exit; needs no display\n"
    "\n"
    "Qt's own -platform, -display and -style options are also accepted.\n";

// The option's value: the next argument, or what follows "=" in the same one.
std::optional<std::string_view> optionValue(std::string_view name, int argc, char *argv[], int &i)
{
    const std::string_view arg = argv[i];
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (arg == name && i + 1 < argc) {
        ++i;
        return std::string_view(argv[i]);
    }
    return std::nullopt;
}

bool isOption(std::string_view arg, std::string_view name)
{
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                           arg[name.size()] == '=');
}

int exportHistory(const QString &historyFile, const QString &csvFile)
{
    // Qt's SQL drivers are plug-ins, found through an application object.
    int argc = 1;
    char name[] = "varn";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    varn::History history(historyFile, varn::History::Access::ReadOnly);
    // Nothing waits on a terminal's export: the other copy's lock is waited for.
    history.setLockWait(std::chrono::seconds(5));
    const varn::HistoryOutcome outcome = history.exportCsv(csvFile);
    if (!outcome) {
        std::fprintf(stderr, "varn: cannot export the history: %s\n",
                     outcome.failure()->error.simplified().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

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

std::optional<int> handleCommandLine(int argc, char *argv[], StartOptions *options)
{
    bool platformGiven = false;
    bool noHistory = false;
    std::optional<QString> historyFile;
    std::optional<QString> exportTo;
    std::optional<ExamTime> examTime;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--no-history") {
            noHistory = true;
            continue;
        }
        bool valueTaken = false;
        for (auto [name, target] : {std::pair{std::string_view("--history-file"), &historyFile},
                                    std::pair{std::string_view("--export-history"), &exportTo}}) {
            if (!isOption(arg, name))
                continue;
            const std::optional<std::string_view> value = optionValue(name, argc, argv, i);
            if (!value || value->empty()) {
                std::fprintf(stderr, "varn: %s needs a file name (see varn --help)\n",
                             std::string(name).c_str());
                return 2;
            }
            *target = QString::fromLocal8Bit(value->data(), qsizetype(value->size()));
            valueTaken = true;
        }
        if (valueTaken)
            continue;
        if (isOption(arg, "--minutes")) {
            const std::optional<std::string_view> value = optionValue("--minutes", argc, argv, i);
            if (!value) {
                std::fputs("varn: --minutes needs a number of minutes, 1 to 600\n", stderr);
                return 2;
            }
            const std::optional<int> minutes = examtime::parseMinutes(*value);
            if (!minutes) {
                std::fprintf(stderr, "varn: --minutes takes 1 to 600 minutes, not '%.*s'\n",
                             static_cast<int>(value->size()), value->data());
                return 2;
            }
            examTime = ExamTime(*minutes);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("varn %s\n", VARN_VERSION);
            return 0;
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
    if (noHistory && (historyFile || exportTo)) {
        std::fputs("varn: --no-history keeps no history to use or export (see varn --help)\n",
                   stderr);
        return 2;
    }
    if (exportTo)
        return exportHistory(historyFile.value_or(varn::History::defaultFile()), *exportTo);
    if (!hasDisplay(platformGiven)) {
        std::fputs("varn: no display to show the exam on: DISPLAY is not set"
                   " (start it from a desktop, or try: xvfb-run -a varn)\n",
                   stderr);
        return 1;
    }
    if (options) {
        options->historyFile = noHistory ? QString() : historyFile.value_or(History::defaultFile());
        // Nothing at all is written without a history: the exam time chosen is not kept either.
        options->settingsFile = noHistory ? QString() : ExamTimeSettings::defaultFilePath();
        options->examTime = examTime;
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
