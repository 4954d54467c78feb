// The yardstick for start-up: a bare Qt main window with the exam window's menu bar and a label.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ゲーム(&G)"))->addAction(QStringLiteral("終了(&Q)"));
    window.menuBar()
        ->addMenu(QStringLiteral("ヘルプ(&H)"))
        ->addAction(QStringLiteral("バージョン情報(&A)"));
    window.setCentralWidget(new QLabel(QStringLiteral("問題"), &window));
    window.resize(792, 572);
    StartupProbe probe;
    window.show();
    return QApplication::exec();
}
