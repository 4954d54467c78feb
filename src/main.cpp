#include "Program.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varn.varn"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/varn-256.png")));

    varn::Program program(varn::Environment::system());
    program.showExamWindow();
    return QApplication::exec();
}
