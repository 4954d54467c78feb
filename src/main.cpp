#include "Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    varn::presentApplication();
    varn::Program program(varn::Environment::system());
    program.showExamWindow();
    return QApplication::exec();
}
