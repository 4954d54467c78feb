#include "windows/Application.h"
#include "windows/WindowRegistry.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varn"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.varn.varn"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/varn-256.png")));

    varn::setUpApplication();
    varn::WindowRegistry::instance().show(QStringLiteral("frmVarn"));
    return QApplication::exec();
}
