// 問題を印刷 of the built-in paper (36 slots, 21 figures) to a PDF file: the whole print, from the
// first page laid out to the file in place, a few times; and the same through the exam window's
// menu and Qt's print dialog, with the GUI thread's longest stall while the print runs.
// Usage: bench_print PROGRAM_FOLDER [PDF]  (PDF: where to keep the last print, to look at)
#include "testing/Fakes.h"

#include "FrmVarn.h"
#include "PaperPrint.h"
#include "Program.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace varn;

namespace {

constexpr double printGoalMs = 3000;
constexpr double stallGoalMs = 100;
constexpr int runs = 3;

const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_print PROGRAM_FOLDER [PDF]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString pdf =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("paper.pdf"));
    const std::shared_ptr<const Paper> &paper = builtInPaper();

    std::vector<double> times;
    PrintOutcome outcome;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        outcome = PaperPrint(paper).writePdf(pdf, a4);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!outcome.ok) {
            std::printf("FAIL: the print was not written to %s\n", qPrintable(pdf));
            return 1;
        }
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("print of the built-in paper (%d pages, %lld bytes): first %.0f ms, best %.0f ms, "
                "median %.0f ms\n",
                outcome.pages, static_cast<long long>(QFile(pdf).size()), first, times.front(),
                times[times.size() / 2]);

    // Through the menu: the dialog answered with its PDF printer, the GUI thread watched.
    Environment environment = Environment::system(QString::fromLocal8Bit(argv[1]));
    environment.clock = std::make_shared<testing::FakeClock>(QTime(14, 20, 31));
    Program program(environment);
    FrmVarn *form = program.showExamWindow();
    const QString menuPdf = dir.filePath(QStringLiteral("menu.pdf"));
    QElapsedTimer sincePrint;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!printers || !file || !buttons) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(menuPdf);
        buttons->button(QDialogButtonBox::Ok)->click();
        sincePrint.start();
    });
    answer.start();
    form->mnuPrint->trigger();
    if (!sincePrint.isValid()) {
        std::printf("FAIL: the print dialog was not answered\n");
        return 1;
    }
    // The longest wait between two turns of the event loop until the item is back.
    qint64 longest = 0;
    QElapsedTimer turn;
    turn.start();
    while (!form->mnuPrint->isEnabled() && sincePrint.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, turn.restart());
    }
    const double menuMs = double(sincePrint.elapsed());
    std::printf("print through the menu: %.0f ms to the file, the GUI thread's longest stall "
                "%lld ms\n",
                menuMs, static_cast<long long>(longest));

    bool ok = true;
    if (first >= printGoalMs) {
        std::printf("FAIL: the print took %.0f ms, over %.0f ms\n", first, printGoalMs);
        ok = false;
    }
    if (!QFile::exists(menuPdf)) {
        std::printf("FAIL: the print through the menu wrote no file\n");
        ok = false;
    }
    if (double(longest) > stallGoalMs) {
        std::printf("FAIL: the GUI thread stalled %lld ms while printing, over %.0f ms\n",
                    static_cast<long long>(longest), stallGoalMs);
        ok = false;
    }
    return ok ? 0 : 1;
}
