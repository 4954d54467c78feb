/*
 * Starts the program: it reads the command line, which may end the run at once with a status. It
 * then builds the Qt application and an environment with the options laid over the system's, and
 * shows the exam window until the event loop quits.
 */
#include "Program.h"
#include "Session.h"
#include "TerminalCommands.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    varn::StartOptions options;
    if (const std::optional<int> status = varn::handleCommandLine(argc, argv, &options))
        return *status;
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    varn::installQtTranslations();
    varn::presentApplication();
    varn::Environment environment = varn::Environment::system();
    environment.historyFile = options.historyFile;
    environment.settingsFile = options.settingsFile;
    environment.examTime = options.examTime;
    environment.paper = options.paper;
    varn::Program program(std::move(environment));
    program.showExamWindow();
    return QApplication::exec();
}
