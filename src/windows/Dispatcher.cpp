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
    const QString text = Dispatcher::reportText(error);
    std::fprintf(stderr, "varn: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    // The clock keeps ticking under a modal box; an error that repeats every tick goes to stderr
    // rather than stacking a new box each second.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("varn"), text, QMessageBox::Ok);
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

QString Dispatcher::reportText(const RuntimeError &error)
{
    return QStringLiteral("実行時エラー '%1':\n\n%2").arg(error.number()).arg(error.message());
}

} // namespace varn
