#include "Program.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = varn::handleCommandLine(argc, argv))
        return *status;
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    varn::presentApplication();
    varn::Program program(varn::Environment::system());
    program.showExamWindow();
    return QApplication::exec();
}
