#include "Session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtGlobal>

#include <memory>

#include <sys/stat.h>

namespace varn {

namespace {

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
