// 問題を印刷: the paper handed to a printer or a PDF file, painted off the GUI thread.
#include "FrmVarn.h"
#include "PaperPrint.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent>

namespace varn {

namespace {

// Not modal: the clock of an attempt may be running behind it.
void tellPrintFailed(QWidget *over, const QString &why)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("問題を印刷"),
                        QStringLiteral("問題を印刷できませんでした。"), QMessageBox::Ok, over);
    box->setInformativeText(why);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace

void FrmVarn::mnuPrint_Click()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The print's name, which is also the file the dialog offers for a PDF.
    printer->setDocName(paper().title);
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
    const QString where = toFile ? printer->outputFileName() : printer->printerName();

    // A paper of many figures takes a second or more to paint: off the GUI thread, the clock and
    // the boxes go on meanwhile, and the item waits until the print is done. The watcher outlives
    // a window replaced meanwhile, so that a failure is told all the same.
    mnuPrint->setEnabled(false);
    auto *watcher = new QFutureWatcher<PrintOutcome>(QCoreApplication::instance());
    const QPointer<FrmVarn> window(this);
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, window, toFile, where] {
        const PrintOutcome outcome = watcher->result();
        watcher->deleteLater();
        if (window)
            window->mnuPrint->setEnabled(true);
        if (outcome.ok)
            return;
        if (outcome.noPageChosen) {
            tellPrintFailed(window, QStringLiteral("選んだページはありません。"
                                                   "この問題は全部で %1 ページです。")
                                        .arg(outcome.pages));
            return;
        }
        tellPrintFailed(window,
                        toFile ? QStringLiteral("PDF ファイル「%1」を書き込めませんでした。"
                                                "保存先のフォルダーに書き込めるか、"
                                                "空きがあるかを確かめてください。")
                                     .arg(where)
                               : QStringLiteral("プリンター「%1」に送れませんでした。").arg(where));
    });
    const PaperPrint print(m_context.paper);
    if (toFile) {
        // Written whole or not at all, so that a file that fails midway is told, not left.
        watcher->setFuture(QtConcurrent::run(
            [print, where, layout = printer->pageLayout(), ranges = printer->pageRanges()] {
                return print.writePdf(where, layout, ranges);
            }));
    } else {
        watcher->setFuture(QtConcurrent::run([print, printer] { return print.print(*printer); }));
    }
}

} // namespace varn
