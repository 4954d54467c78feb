#include "StartUp.h"

#include "History.h"
#include "Paper.h"
#include "PaperLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include <sys/stat.h>

namespace varn {

namespace {

constexpr const char *usage =
    "Usage: varn [--help] [--version]\n"
    "       varn [--minutes N] [--history-file PATH | --no-history]\n"
    "            [--paper PATH|ID | PATH]\n"
    "       varn [--history-file PATH] --export-history FILE.csv\n"
    "       varn --check-paper PATH | --list-papers\n"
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
    "      --paper PATH|ID        sit this paper in this run: a .varnpaper file,\n"
    "                             a folder holding paper.json, or the id of an\n"
    "                             installed paper (see --list-papers); a paper\n"
    "                             file given alone is taken the same way\n"
    "      --check-paper PATH     check a paper (a folder holding paper.json, or a\n"
    "                             .varnpaper file): one line naming it, or one\n"
    "                             line a fault; needs no display\n"
    "      --list-papers          list the papers installed: the built-in one,\n"
    "                             $XDG_DATA_HOME/varn/papers and the system's\n"
    "                             (id, title, questions); needs no display\n"
    "\n"
    "Qt's own -platform, -display and -style options are also accepted.\n";

// Runs a command that needs no display with an application object of its own: Qt finds its
// plug-ins (the SQL drivers, the image readers) through one.
int withoutDisplay(const std::function<int()> &command)
{
    int argc = 1;
    char name[] = "varn";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    return command();
}

int exportHistory(const QString &historyFile, const QString &csvFile)
{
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

// The option an argument names, as the parser reads it: without its dashes and any "=value".
QString optionName(const QString &argument)
{
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

bool isOption(const QString &argument)
{
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

void refuseUnknown(const QString &argument)
{
    std::fprintf(stderr, "varn: unknown option '%s' (see varn --help)\n",
                 argument.toLocal8Bit().constData());
}

void refuseWithoutFileName(const QString &option)
{
    std::fprintf(stderr, "varn: --%s needs a file name (see varn --help)\n",
                 option.toLocal8Bit().constData());
}

// The program's options, read by Qt's parser. What is said when they are not taken is the
// program's own: the parser's texts name an option without its dashes and say nothing of what
// the option wants.
class CommandLine {
public:
    CommandLine()
    {
        // "-platform" is one option, as Qt takes it, not the letters p, l, a, t...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, noHistory, minutes, historyFile, exportHistory, paper,
                           checkPaper, listPapers, platform, display, style});
    }

    // Reads the arguments, the program's name first; says in one line why not when it cannot
    // take them.
    bool read(const QStringList &arguments)
    {
        if (!parser.parse(arguments)) {
            sayWhyNot(arguments.mid(1));
            return false;
        }
        // Qt reads -platform and -display only with their value as the next argument (-style
        // either way): "-platform=xcb" would reach no platform.
        for (const QString &argument : arguments.mid(1)) {
            if (argument == QLatin1String("--"))
                break;
            const QString name = optionName(argument);
            if (isOption(argument) && argument.contains(QLatin1Char('=')) &&
                (platform.names().contains(name) || display.names().contains(name))) {
                refuseUnknown(argument);
                return false;
            }
        }
        return true;
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    const QCommandLineOption version{QStringLiteral("version")};
    const QCommandLineOption noHistory{QStringLiteral("no-history")};
    const QCommandLineOption minutes{QStringLiteral("minutes"), QString(), QStringLiteral("N")};
    const QCommandLineOption historyFile{QStringLiteral("history-file"), QString(),
                                         QStringLiteral("PATH")};
    const QCommandLineOption exportHistory{QStringLiteral("export-history"), QString(),
                                           QStringLiteral("FILE")};
    const QCommandLineOption checkPaper{QStringLiteral("check-paper"), QString(),
                                        QStringLiteral("PATH")};
    const QCommandLineOption listPapers{QStringLiteral("list-papers")};
    const QCommandLineOption paper{QStringLiteral("paper"), QString(), QStringLiteral("PATH")};
    // Qt's own, which QApplication reads from the same arguments; each takes a value.
    const QCommandLineOption platform{QStringLiteral("platform"), QString(),
                                      QStringLiteral("NAME")};
    const QCommandLineOption display{QStringLiteral("display"), QString(), QStringLiteral("NAME")};
    const QCommandLineOption style{QStringLiteral("style"), QString(), QStringLiteral("NAME")};

private:
    bool takesValue(const QString &name) const
    {
        for (const QCommandLineOption *option : {&minutes, &historyFile, &exportHistory, &paper,
                                                 &checkPaper, &platform, &display, &style}) {
            if (option->names().contains(name))
                return true;
        }
        return false;
    }

    // The first of: an option unknown, an argument, an option without its value (only ever the
    // last), a value given to an option that takes none.
    void sayWhyNot(const QStringList &given) const
    {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            for (const QString &argument : given) {
                if (isOption(argument) && optionName(argument) == name) {
                    refuseUnknown(argument);
                    return;
                }
            }
        }
        if (!parser.positionalArguments().isEmpty()) {
            std::fprintf(stderr, "varn: takes no arguments, not '%s' (see varn --help)\n",
                         parser.positionalArguments().constFirst().toLocal8Bit().constData());
            return;
        }
        const QString last = given.isEmpty() ? QString() : given.constLast();
        if (isOption(last) && !last.contains(QLatin1Char('=')) && takesValue(optionName(last))) {
            const QString name = optionName(last);
            if (minutes.names().contains(name))
                std::fputs("varn: --minutes needs a number of minutes, 1 to 600\n", stderr);
            else if (historyFile.names().contains(name) || exportHistory.names().contains(name) ||
                     checkPaper.names().contains(name) || paper.names().contains(name))
                refuseWithoutFileName(name);
            else
                refuseUnknown(last); // Qt's own, which Qt would not take without its value
            return;
        }
        for (const QString &argument : given) {
            if (argument == QLatin1String("--"))
                break;
            if (isOption(argument) && argument.contains(QLatin1Char('=')) &&
                !takesValue(optionName(argument))) {
                refuseUnknown(argument);
                return;
            }
        }
        std::fprintf(stderr, "varn: %s (see varn --help)\n",
                     parser.errorText().toLocal8Bit().constData());
    }
};

// A teacher's check of a paper at a terminal: the paper's line on stdout and 0, or its faults on
// stderr and 1.
int checkPaperFile(const QString &path)
{
    const PaperCheck check = checkPaper(path);
    for (const QString &line : check.lines)
        std::fprintf(check.ok ? stdout : stderr, "%s\n", qUtf8Printable(line));
    return check.ok ? 0 : 1;
}

// The papers a student can choose, one a line: id, title, questions, separated by tabs. A file
// in a papers folder that is no paper is told on stderr.
int listInstalledPapers()
{
    QStringList skipped;
    for (const PaperEntry &paper : installedPapers(&skipped))
        std::printf("%s\t%s\t%d\n", qUtf8Printable(paper.id), qUtf8Printable(paper.title),
                    paper.questions);
    for (const QString &line : skipped)
        std::fprintf(stderr, "varn: not listed: %s\n", qUtf8Printable(line));
    return 0;
}

bool isPaperPath(const QString &path)
{
    const QFileInfo file(path);
    return (file.isFile() && file.suffix() == QLatin1String("varnpaper")) ||
           (file.isDir() && QFileInfo::exists(file.filePath() + QStringLiteral("/paper.json")));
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
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    if (!line.read(arguments))
        return 2;
    const QCommandLineParser &parser = line.parser;
    // A paper given alone, as a file manager opens one; anything else is no argument of ours.
    QString paper = parser.value(line.paper);
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        if (positional.size() > 1 || parser.isSet(line.paper) || !isPaperPath(positional[0]) ||
            parser.isSet(line.checkPaper) || parser.isSet(line.listPapers) ||
            parser.isSet(line.exportHistory)) {
            std::fprintf(stderr,
                         "varn: takes no arguments but a paper (a .varnpaper file or a folder "
                         "holding paper.json), not '%s' (see varn --help)\n",
                         positional.constLast().toLocal8Bit().constData());
            return 2;
        }
        paper = positional[0];
    }

    if (parser.isSet(line.help)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (parser.isSet(line.version)) {
        std::printf("varn %s\n", VARN_VERSION);
        return 0;
    }
    std::optional<ExamTime> examTime;
    if (parser.isSet(line.minutes)) {
        const QByteArray value = parser.value(line.minutes).toLocal8Bit();
        const std::optional<int> minutes =
            examtime::parseMinutes(std::string_view(value.constData(), std::size_t(value.size())));
        if (!minutes) {
            std::fprintf(stderr, "varn: --minutes takes 1 to 600 minutes, not '%s'\n",
                         value.constData());
            return 2;
        }
        examTime = ExamTime(*minutes);
    }
    for (const QCommandLineOption *file :
         {&line.historyFile, &line.exportHistory, &line.checkPaper, &line.paper}) {
        if (parser.isSet(*file) && parser.value(*file).isEmpty()) {
            refuseWithoutFileName(file->names().constFirst());
            return 2;
        }
    }
    const bool noHistory = parser.isSet(line.noHistory);
    const std::optional<QString> historyFile = parser.isSet(line.historyFile)
                                                   ? std::optional(parser.value(line.historyFile))
                                                   : std::nullopt;
    if (noHistory && (historyFile || parser.isSet(line.exportHistory))) {
        std::fputs("varn: --no-history keeps no history to use or export (see varn --help)\n",
                   stderr);
        return 2;
    }
    if (parser.isSet(line.checkPaper))
        return withoutDisplay([&] { return checkPaperFile(parser.value(line.checkPaper)); });
    if (parser.isSet(line.listPapers))
        return withoutDisplay(listInstalledPapers);
    if (parser.isSet(line.exportHistory))
        return withoutDisplay([&] {
            return exportHistory(historyFile.value_or(History::defaultFile()),
                                 parser.value(line.exportHistory));
        });
    // The paper is read before the display is looked for: what is wrong with it is told either way.
    std::optional<std::shared_ptr<const Paper>> paperOfRun;
    if (!paper.isEmpty()) {
        const int status = withoutDisplay([&] {
            auto read = paperForThisRun(paper);
            if (const auto *why = std::get_if<QStringList>(&read)) {
                for (const QString &line : *why)
                    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
                return 1;
            }
            paperOfRun = std::get<std::shared_ptr<const Paper>>(std::move(read));
            return 0;
        });
        if (status != 0)
            return status;
    }
    if (!hasDisplay(parser.isSet(line.platform) || parser.isSet(line.display))) {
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
        options->paper = std::move(paperOfRun);
    }
    return std::nullopt;
}

std::variant<std::shared_ptr<const Paper>, QStringList> paperForThisRun(const QString &pathOrId)
{
    const std::optional<PaperEntry> entry = paperNamed(pathOrId);
    if (!entry)
        return QStringList{QStringLiteral("varn: cannot open the paper '%1': no such file, and no "
                                          "installed paper has that id (see varn --list-papers)")
                               .arg(pathOrId)};
    std::variant<Paper, PaperFaults> read = readPaper(entry->path);
    if (auto *paper = std::get_if<Paper>(&read))
        return std::make_shared<const Paper>(std::move(*paper));
    QStringList lines{QStringLiteral("varn: cannot open the paper '%1':").arg(pathOrId)};
    for (const PaperFault &fault : std::get<PaperFaults>(read))
        lines << fault.text();
    return lines;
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

bool installQtTranslations(const QString &folder)
{
    // The program is Japanese only, so Qt's texts follow it rather than the system's language.
    const QString file = QStringLiteral("qtbase_ja.qm");
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) {
        qWarning("varn: Qt's own buttons and dialogs stay in English: cannot read %s",
                 qUtf8Printable(QDir(folder).filePath(file)));
        return false;
    }
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    return true;
}

void presentApplication()
{
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setApplicationVersion(QStringLiteral(VARN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varn.varn"));
    new IconAfterFirstPaint(QCoreApplication::instance());
}

} // namespace varn
