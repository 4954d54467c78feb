#pragma once

#include "ExamTime.h"
#include "Paper.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

namespace varn {

// The command line read: what it asks for, and for a run of the exam, the run's options.

// What the command line chose for the run that follows it.
struct StartOptions {
    // Where the attempts are recorded: the default file, --history-file's, or none with
    // --no-history.
    QString historyFile;
    // Where the choices a student makes are remembered (the exam time, the paper); none with
    // --no-history.
    QString settingsFile;
    // --minutes N: the exam time for this run, instead of the one remembered.
    std::optional<ExamTime> examTime;
    // --paper PATH|ID, or a paper's path given alone: the paper for this run, read (never null:
    // the built-in one's id reads the built-in paper); none for the one remembered.
    std::optional<std::shared_ptr<const Paper>> paper;
};

// What a command line that was taken asks for.
struct CommandLineRequest {
    enum class Command { Help, Version, CheckPaper, NewPaper, ListPapers, ExportHistory, Run };
    Command command = Command::Run;
    // --check-paper's paper, --new-paper's folder, --export-history's CSV file.
    QString file;
    // Run: the paper named for this run, by path or id; empty for none. It is read before the
    // run's options are final (paperForThisRun).
    QString paper;
    // Run: whether -platform or -display names a display, as Qt takes them.
    bool displayNamed = false;
    // Run: the options but the paper. ExportHistory: its historyFile is the one to export.
    StartOptions options;
};

// The program's usage, as --help prints it.
extern const char *const usage;

// Reads the arguments, the program's name first. Says in one line on standard error why not
// when they are not taken (the program then ends with status 2). Needs no QCoreApplication.
std::optional<CommandLineRequest> readCommandLine(const QStringList &arguments);

// The paper the command line named for this run, read: a paper, or the lines that say why it
// cannot be sat, the first naming it.
std::variant<std::shared_ptr<const Paper>, QStringList> paperForThisRun(const QString &pathOrId);

} // namespace varn
