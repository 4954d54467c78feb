#include "Dispatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace varn {

namespace {

Dispatcher::Reporter &customReporter()
{
    static Dispatcher::Reporter reporter;
    return reporter;
}

void defaultReport(const RuntimeError &error)
{
    std::fprintf(stderr, "varn: %s %s\n", qPrintable(Dispatcher::heading(error)),
                 qPrintable(error.message()));
    // The clock keeps ticking under a modal box; an error that repeats every tick goes to stderr
    // rather than stacking a new box each second.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // The heading names the error by its number; the message says what failed.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("varn"), Dispatcher::heading(error),
                    QMessageBox::Ok);
    box.setInformativeText(error.message());
    box.exec();
    showing = false;
}

void report(const RuntimeError &error)
{
    if (customReporter())
        customReporter()(error);
    else
        defaultReport(error);
}

} // namespace

void Dispatcher::run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        report(error);
    } catch (const std::exception &error) {
        // Nothing may unwind through Qt's event loop; treat it as the toolkit would.
        report(RuntimeError(RuntimeError::InternalError, QString::fromLocal8Bit(error.what())));
    }
}

void Dispatcher::setReporter(Reporter reporter)
{
    customReporter() = std::move(reporter);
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
