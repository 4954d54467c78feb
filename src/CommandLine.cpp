/*
 * Turns the program's arguments into a CommandLineRequest and reads the paper a run names.
 * readCommandLine builds a CommandLine, whose Qt parser holds every option, and read() parses the
 * arguments; when that fails, sayWhyNot picks the single line to print. readCommandLine then
 * checks a lone paper argument, answers help and version first, and checks the values given. It
 * refuses --no-history together with a history file or an export, then picks one command by a
 * fixed priority. paperForThisRun is called afterwards with the request's paper and gives either a
 * shared paper or the lines saying why it cannot be sat.
 */
#include "CommandLine.h"

#include "History.h"
#include "PaperLibrary.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

namespace varn {

// Printed unchanged by --help; each option listed here is one the CommandLine class registers, and
// the refusals below point the user back to this text.
const char *const usage =
    "Usage: varn [--help] [--version]\n"
    "       varn [--minutes N] [--history-file PATH | --no-history]\n"
    "            [--paper PATH|ID | PATH]\n"
    "       varn [--history-file PATH] --export-history FILE.csv\n"
    "       varn --check-paper PATH | --new-paper DIR | --list-papers\n"
    "\n"
    "A timed mock examination with a Japanese interface: the built-in\n"
    "geography paper, or a paper from a file, each with its question paper,\n"
    "its answer sheet, a countdown and a score out of 100. Every attempt's\n"
    "Score is kept in $XDG_DATA_HOME/varn/history.sqlite\n"
    "(~/.local/share/varn/ when unset), and the exam time and the paper\n"
    "chosen in $XDG_CONFIG_HOME/varn/varn.conf (~/.config/varn/); nothing\n"
    "else is written.\n"
    "\n"
    "  -h, --help                 print this help and exit\n"
    "      --version              print the version and exit\n"
    "      --minutes N            the exam time for this run, 1 to 600 minutes\n"
    "                             (else the one chosen in the menu)\n"
    "      --history-file PATH    keep the attempts in PATH instead\n"
    "      --no-history           keep no attempts and no exam time or paper\n"
    "                             chosen: write no file at all\n"
    "      --export-history FILE  write the attempts to FILE as CSV (UTF-8) and\n"
    "                             exit; needs no display\n"
    "      --paper PATH|ID        sit this paper in this run: a .varnpaper file,\n"
    "                             a folder holding paper.json, or the id of an\n"
    "                             installed paper (see --list-papers); a paper\n"
    "                             file given alone is taken the same way\n"
    "      --check-paper PATH     check a paper (a folder holding paper.json, or a\n"
    "                             .varnpaper file): one line naming it and one a\n"
    "                             warning, or one line a fault; needs no display\n"
    "      --new-paper DIR        write a small paper to start from into the new\n"
    "                             (or empty) folder DIR: two sections, four\n"
    "                             questions, a figure, the explanations, the\n"
    "                             time and pass lines, to edit and check; needs\n"
    "                             no display\n"
    "      --list-papers          list the papers installed: the built-in one,\n"
    "                             $XDG_DATA_HOME/varn/papers and the system's\n"
    "                             (id, title, questions); needs no display\n"
    "\n"
    "Qt's own -platform, -display and -style options are also accepted.\n";

namespace {

// The option an argument names, as the parser reads it: without its dashes and any "=value".
QString optionName(const QString &argument)
{
    // Two dashes are cut for "--", otherwise one, so "--minutes=5" gives "minutes", "-platform"
    // gives "platform" and "-h" gives "h"; an argument with no "=" keeps all its text after the
    // dashes.
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

bool isOption(const QString &argument)
{
    // A lone "-" has size 1 and counts as an argument, not an option; callers stop at "--"
    // themselves before asking.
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

void refuseWithoutFolderName(const QString &option)
{
    std::fprintf(stderr, "varn: --%s needs a folder name (see varn --help)\n",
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
        // Qt's -platform, -display and -style are registered too, or parse() would refuse the
        // options QApplication later reads from the same arguments.
        parser.addOptions({help, version, noHistory, minutes, historyFile, exportHistory, paper,
                           checkPaper, newPaper, listPapers, platform, display, style});
    }

    // Reads the arguments, the program's name first; says in one line why not when it cannot
    // take them.
    bool read(const QStringList &arguments)
    {
        // parse() rather than process() leaves both the message and the exit status to this code.
        if (!parser.parse(arguments)) {
            // The program's name is dropped so each message quotes only what the user typed.
            sayWhyNot(arguments.mid(1));
            return false;
        }
        // Qt reads -platform and -display only with their value as the next argument (-style
        // either way): "-platform=xcb" would reach no platform.
        for (const QString &argument : arguments.mid(1)) {
            // Everything after "--" is positional, so "-platform=x" there is an argument and is
            // not refused here.
            if (argument == QLatin1String("--"))
                break;
            const QString name = optionName(argument);
            // The parser itself takes "-platform=xcb" as a value, so it is refused here;
            // "-style=fusion" is let through, since Qt reads -style either way.
            if (isOption(argument) && argument.contains(QLatin1Char('=')) &&
                (platform.names().contains(name) || display.names().contains(name))) {
                refuseUnknown(argument);
                return false;
            }
        }
        return true;
    }

    // Public, with the options, so readCommandLine can ask isSet and value of the parsed line.
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    const QCommandLineOption version{QStringLiteral("version")};
    const QCommandLineOption noHistory{QStringLiteral("no-history")};
    // A value name makes the option take a value; the description stays empty because usage is
    // printed instead of the parser's help.
    const QCommandLineOption minutes{QStringLiteral("minutes"), QString(), QStringLiteral("N")};
    const QCommandLineOption historyFile{QStringLiteral("history-file"), QString(),
                                         QStringLiteral("PATH")};
    const QCommandLineOption exportHistory{QStringLiteral("export-history"), QString(),
                                           QStringLiteral("FILE")};
    const QCommandLineOption checkPaper{QStringLiteral("check-paper"), QString(),
                                        QStringLiteral("PATH")};
    const QCommandLineOption newPaper{QStringLiteral("new-paper"), QString(),
                                      QStringLiteral("DIR")};
    const QCommandLineOption listPapers{QStringLiteral("list-papers")};
    const QCommandLineOption paper{QStringLiteral("paper"), QString(), QStringLiteral("PATH")};
    // Qt's own, which QApplication reads from the same arguments; each takes a value.
    const QCommandLineOption platform{QStringLiteral("platform"), QString(),
                                      QStringLiteral("NAME")};
    const QCommandLineOption display{QStringLiteral("display"), QString(), QStringLiteral("NAME")};
    const QCommandLineOption style{QStringLiteral("style"), QString(), QStringLiteral("NAME")};

private:
    // Whether any name of a value-taking option matches name, as optionName gives it without
    // dashes.
    bool takesValue(const QString &name) const
    {
        for (const QCommandLineOption *option :
             {&minutes, &historyFile, &exportHistory, &paper, &checkPaper, &newPaper, &platform,
              &display, &style}) {
            if (option->names().contains(name))
                return true;
        }
        return false;
    }

    // The first of: an option unknown, an argument, an option without its value (only ever the
    // last), a value given to an option that takes none.
    void sayWhyNot(const QStringList &given) const
    {
        // The parser gives the unknown name without its dashes; the loop finds the argument as
        // typed, e.g. "--minuts=5", to quote it whole. When none matches, the later checks still
        // run.
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            for (const QString &argument : given) {
                if (isOption(argument) && optionName(argument) == name) {
                    refuseUnknown(argument);
                    return;
                }
            }
        }
        // Arguments are refused here only when parsing failed; a lone paper argument is judged
        // afterwards, in readCommandLine.
        if (!parser.positionalArguments().isEmpty()) {
            std::fprintf(stderr, "varn: takes no arguments, not '%s' (see varn --help)\n",
                         parser.positionalArguments().constFirst().toLocal8Bit().constData());
            return;
        }
        // Only the last argument can lack a value, since the parser takes the next argument as the
        // value: in "--minutes --paper x", "--paper" becomes the minutes.
        const QString last = given.isEmpty() ? QString() : given.constLast();
        // "--paper=" carries an empty value and parses, so it is left to readCommandLine's
        // empty-value check.
        if (isOption(last) && !last.contains(QLatin1Char('=')) && takesValue(optionName(last))) {
            const QString name = optionName(last);
            if (minutes.names().contains(name))
                std::fputs("varn: --minutes needs a number of minutes, 1 to 600\n", stderr);
            else if (newPaper.names().contains(name))
                refuseWithoutFolderName(name);
            else if (historyFile.names().contains(name) || exportHistory.names().contains(name) ||
                     checkPaper.names().contains(name) || paper.names().contains(name))
                refuseWithoutFileName(name);
            else
                refuseUnknown(last); // Qt's own, which Qt would not take without its value
            return;
        }
        // For example "--help=1": a value given to an option that takes none fails parsing and is
        // quoted as unknown.
        for (const QString &argument : given) {
            if (argument == QLatin1String("--"))
                break;
            if (isOption(argument) && argument.contains(QLatin1Char('=')) &&
                !takesValue(optionName(argument))) {
                refuseUnknown(argument);
                return;
            }
        }
        // No case above matched, so the parser's own text is printed with the program's prefix.
        std::fprintf(stderr, "varn: %s (see varn --help)\n",
                     parser.errorText().toLocal8Bit().constData());
    }
};

// The suffix is compared exactly, so "x.VARNPAPER" is no paper; a folder counts only when
// something named paper.json exists in it.
bool isPaperPath(const QString &path)
{
    const QFileInfo file(path);
    return (file.isFile() && file.suffix() == QLatin1String("varnpaper")) ||
           (file.isDir() && QFileInfo::exists(file.filePath() + QStringLiteral("/paper.json")));
}

} // namespace

std::optional<CommandLineRequest> readCommandLine(const QStringList &arguments)
{
    using Command = CommandLineRequest::Command;
    CommandLine line;
    // read() has already printed the reason; the caller sees only nullopt.
    if (!line.read(arguments))
        return std::nullopt;
    const QCommandLineParser &parser = line.parser;
    CommandLineRequest request;
    // A paper given alone, as a file manager opens one; anything else is no argument of ours.
    request.paper = parser.value(line.paper);
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        // One argument is taken only when it is a paper path and stands alone. For "varn
        // a.varnpaper b", the last argument, b, is the one quoted.
        if (positional.size() > 1 || parser.isSet(line.paper) || !isPaperPath(positional[0]) ||
            parser.isSet(line.checkPaper) || parser.isSet(line.newPaper) ||
            parser.isSet(line.listPapers) || parser.isSet(line.exportHistory)) {
            std::fprintf(stderr,
                         "varn: takes no arguments but a paper (a .varnpaper file or a folder "
                         "holding paper.json), not '%s' (see varn --help)\n",
                         positional.constLast().toLocal8Bit().constData());
            return std::nullopt;
        }
        request.paper = positional[0];
    }

    // Help and the version are answered whatever else is given.
    if (parser.isSet(line.help)) {
        request.command = Command::Help;
        return request;
    }
    if (parser.isSet(line.version)) {
        request.command = Command::Version;
        return request;
    }
    if (parser.isSet(line.minutes)) {
        // The same local bytes are parsed and quoted back, so "--minutes 0" is refused as '0'.
        const QByteArray value = parser.value(line.minutes).toLocal8Bit();
        const std::optional<int> minutes =
            examtime::parseMinutes(std::string_view(value.constData(), std::size_t(value.size())));
        if (!minutes) {
            std::fprintf(stderr, "varn: --minutes takes 1 to 600 minutes, not '%s'\n",
                         value.constData());
            return std::nullopt;
        }
        request.options.examTime = ExamTime(*minutes);
    }
    // An option given as "--paper=" is set but empty; the first of its names is the one quoted.
    for (const QCommandLineOption *file :
         {&line.historyFile, &line.exportHistory, &line.checkPaper, &line.paper}) {
        if (parser.isSet(*file) && parser.value(*file).isEmpty()) {
            refuseWithoutFileName(file->names().constFirst());
            return std::nullopt;
        }
    }
    if (parser.isSet(line.newPaper) && parser.value(line.newPaper).isEmpty()) {
        refuseWithoutFolderName(line.newPaper.names().constFirst());
        return std::nullopt;
    }
    const bool noHistory = parser.isSet(line.noHistory);
    const bool historyFileGiven = parser.isSet(line.historyFile);
    // --no-history with --check-paper or --list-papers is let through; only a history to use or
    // export conflicts with it.
    if (noHistory && (historyFileGiven || parser.isSet(line.exportHistory))) {
        std::fputs("varn: --no-history keeps no history to use or export (see varn --help)\n",
                   stderr);
        return std::nullopt;
    }
    const QString historyFile =
        historyFileGiven ? parser.value(line.historyFile) : History::defaultFile();
    // When several commands are given, the first in this chain wins: "--list-papers --check-paper
    // p" checks p.
    if (parser.isSet(line.checkPaper)) {
        request.command = Command::CheckPaper;
        request.file = parser.value(line.checkPaper);
    } else if (parser.isSet(line.newPaper)) {
        request.command = Command::NewPaper;
        request.file = parser.value(line.newPaper);
    } else if (parser.isSet(line.listPapers)) {
        request.command = Command::ListPapers;
    } else if (parser.isSet(line.exportHistory)) {
        request.command = Command::ExportHistory;
        request.file = parser.value(line.exportHistory);
        request.options.historyFile = historyFile;
    } else {
        request.command = Command::Run;
        // Read by the caller before a display is looked for, since a named platform can supply
        // one.
        request.displayNamed = parser.isSet(line.platform) || parser.isSet(line.display);
        // An empty path means no history and, on the next line, no settings file.
        request.options.historyFile = noHistory ? QString() : historyFile;
        // Nothing at all is written without a history: the choices made are not kept either.
        request.options.settingsFile = noHistory ? QString() : Settings::defaultFilePath();
    }
    // The paper stays a path or id here; options.paper is filled only after paperForThisRun has
    // read it.
    return request;
}

std::variant<std::shared_ptr<const Paper>, QStringList> paperForThisRun(const QString &pathOrId)
{
    // paperNamed turns a path or an installed paper's id into an entry; nullopt when it is
    // neither.
    const std::optional<PaperEntry> entry = paperNamed(pathOrId);
    if (!entry)
        return QStringList{QStringLiteral("varn: cannot open the paper '%1': no such file, and no "
                                          "installed paper has that id (see varn --list-papers)")
                               .arg(pathOrId)};
    // The built-in paper is read once, by whoever needs it first.
    if (entry->path == builtInPaperPath)
        return builtInPaper();
    // Every paper other than the built-in one is read afresh for each call.
    std::variant<Paper, PaperFaults> read = readPaper(entry->path);
    if (auto *paper = std::get_if<Paper>(&read))
        return std::make_shared<const Paper>(std::move(*paper));
    // The first line names the paper as the user gave it, path or id; each fault then follows on
    // its own line.
    QStringList lines{QStringLiteral("varn: cannot open the paper '%1':").arg(pathOrId)};
    for (const PaperFault &fault : std::get<PaperFaults>(read))
        lines << fault.text();
    return lines;
}

} // namespace varn
