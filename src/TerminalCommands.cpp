#include "TerminalCommands.h"

#include "History.h"
#include "Paper.h"
#include "PaperLibrary.h"
#include "StarterPaper.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <functional>

namespace varn {

namespace {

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
    History history(historyFile, History::Access::ReadOnly);
    // Nothing waits on a terminal's export: the other copy's lock is waited for.
    history.setLockWait(std::chrono::seconds(5));
    const HistoryOutcome outcome = history.exportCsv(csvFile);
    if (!outcome) {
        std::fprintf(stderr, "varn: cannot export the history: %s\n",
                     outcome.failure()->error.simplified().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// A teacher's check of a paper at a terminal: the paper's line on stdout and 0, or its faults on
// stderr and 1.
int checkPaperFile(const QString &path)
{
    const PaperCheck check = checkPaper(path);
    for (const QString &line : check.lines)
        std::fprintf(check.ok ? stdout : stderr, "%s\n", qUtf8Printable(line));
    return check.ok ? 0 : 1;
}

// A paper to start from, written into a new folder.
int newPaper(const QString &folder)
{
    if (const std::optional<QString> whyNot = writeStarterPaper(folder)) {
        std::fprintf(stderr, "varn: cannot write a new paper: %s\n", qUtf8Printable(*whyNot));
        return 1;
    }
    std::printf("varn: a paper to start from is in %s: edit it, then check it with\n"
                "  varn --check-paper %s\n",
                qUtf8Printable(folder), qUtf8Printable(folder));
    return 0;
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

bool hasDisplay(bool displayNamed)
{
    return displayNamed || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

std::optional<int> handleCommandLine(int argc, char *argv[], StartOptions *options)
{
    using Command = CommandLineRequest::Command;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::optional<CommandLineRequest> request = readCommandLine(arguments);
    if (!request)
        return 2;
    switch (request->command) {
    case Command::Help:
        std::fputs(usage, stdout);
        return 0;
    case Command::Version:
        std::printf("varn %s\n", VARN_VERSION);
        return 0;
    case Command::CheckPaper:
        return withoutDisplay([&] { return checkPaperFile(request->file); });
    case Command::NewPaper:
        return withoutDisplay([&] { return newPaper(request->file); });
    case Command::ListPapers:
        return withoutDisplay(listInstalledPapers);
    case Command::ExportHistory:
        return withoutDisplay(
            [&] { return exportHistory(request->options.historyFile, request->file); });
    case Command::Run:
        break;
    }
    // The paper is read before the display is looked for: what is wrong with it is told either way.
    StartOptions &run = request->options;
    if (!request->paper.isEmpty()) {
        const int status = withoutDisplay([&] {
            auto read = paperForThisRun(request->paper);
            if (const auto *why = std::get_if<QStringList>(&read)) {
                for (const QString &line : *why)
                    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
                return 1;
            }
            run.paper = std::get<std::shared_ptr<const Paper>>(std::move(read));
            return 0;
        });
        if (status != 0)
            return status;
    }
    if (!hasDisplay(request->displayNamed)) {
        std::fputs("varn: no display to show the exam on: DISPLAY is not set"
                   " (start it from a desktop, or try: xvfb-run -a varn)\n",
                   stderr);
        return 1;
    }
    if (options)
        *options = std::move(run);
    return std::nullopt;
}

} // namespace varn
