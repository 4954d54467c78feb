#include "Dispatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace varn {

Dispatcher::Reporter Dispatcher::messageBox()
{
    return [](const RuntimeError &error) {
        std::fprintf(stderr, "varn: %s %s\n", qPrintable(heading(error)),
                     qPrintable(error.message()));
        // The clock keeps ticking under a modal box; an error that repeats every tick goes to
        // stderr rather than stacking a new box each second.
        static bool showing = false;
        if (showing)
            return;
        showing = true;
        // The heading names the error by its number; the message says what failed.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("varn"), heading(error),
                        QMessageBox::Ok);
        box.setInformativeText(error.message());
        box.exec();
        showing = false;
    };
}

Dispatcher::Dispatcher(Reporter reporter) : m_reporter(std::move(reporter))
{
    if (!m_reporter)
        m_reporter = messageBox();
}

void Dispatcher::run(const std::function<void()> &handler) const
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        m_reporter(error);
    } catch (const std::exception &error) {
        // Nothing may unwind through Qt's event loop; report it as a run-time error.
        m_reporter(RuntimeError(RuntimeError::InternalError, QString::fromLocal8Bit(error.what())));
    }
}

QString Dispatcher::heading(const RuntimeError &error)
{
    return QStringLiteral("実行時エラー '%1':").arg(error.number());
}

QString Dispatcher::reportText(const RuntimeError &error)
{
    return heading(error) + QStringLiteral("\n\n") + error.message();
}

} // namespace varn
