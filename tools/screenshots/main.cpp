// Renders the program's real windows offscreen to PNG files, for the README and for review.
// Usage: varn-screenshots OUTDIR [--all|--figure|-] [PROGRAM_FOLDER]
// Without --figure it ends with the review window of a sample attempt, review-window.png.
// --figure writes only exam-window-figure@<ratio>x.png: a figure page and a shown mark, at the
// device pixel ratio QT_SCALE_FACTOR gives the screen.
#include "ExamPaper.h"
#include "FrmVarn.h"
#include "Program.h"
#include "ScoreBand.h"
#include "WindowNames.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

using namespace varn;

namespace {

bool save(QWidget *window, const QString &path)
{
    window->show();
    // The question text is laid out just after the window's first paint.
    QTest::qWait(100);
    const bool ok = window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A student's attempt for the review's picture: most answers right, a few wrong in every
// section, one slot left empty, and slot 15 with a second box beyond those marking reads.
QList<int> sampleTicks(int slot)
{
    switch (slot) {
    case 3:
        return {3, 4};
    case 9:
        return {2};
    case 15:
        return {2, 5};
    case 17:
        return {3};
    case 24:
        return {};
    case 26:
    case 34:
        return {1};
    case 31:
        return {5};
    default:
        return {ExamPaper::instance().slot(slot).correctChoice};
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: varn-screenshots OUTDIR [--all|--figure|-] [PROGRAM_FOLDER]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool all = argc > 2 && QByteArray(argv[2]) == "--all";
    QDir().mkpath(out.path());
    // The program as it runs, reading its files from PROGRAM_FOLDER when one is given.
    Program program(argc > 3 ? Environment::system(QString::fromLocal8Bit(argv[3]))
                             : Environment::system());
    WindowRegistry &registry = program.windows();
    FrmVarn *exam = program.showExamWindow();
    if (argc > 2 && QByteArray(argv[2]) == "--figure") {
        // Scored with the third answer right, so its mark shows beside 図５.
        exam->cmdスタート->click();
        exam->SSTab1->setCurrentIndex(2);
        exam->chkVarn(3).item(3)->setChecked(true);
        exam->cmd得点->click();
        exam->stbVarn->setCurrentIndex(5);
        const QString name = QStringLiteral("exam-window-figure@%1x.png")
                                 .arg(QString::number(exam->devicePixelRatioF()));
        return save(exam, out.filePath(name)) ? 0 : 1;
    }
    bool ok = true;
    if (all)
        ok &= save(exam, out.filePath(QStringLiteral("exam-open.png")));

    // Mid-attempt: Start pressed, two boxes ticked on the third answer page.
    exam->cmdスタート->click();
    exam->SSTab1->setCurrentIndex(2);
    exam->chkVarn(3).item(3)->setChecked(true);
    exam->chkVarn(3).item(4)->setChecked(true);
    ok &= save(exam, out.filePath(QStringLiteral("exam-window.png")));

    if (all) {
        for (int page : {0, 1, 5, 11, 19, 20}) {
            exam->stbVarn->setCurrentIndex(page);
            ok &= save(exam,
                       out.filePath(
                           QStringLiteral("paper-page%1.png").arg(page, 2, 10, QLatin1Char('0'))));
        }
        exam->stbVarn->setCurrentIndex(0);
        exam->cmd得点->click();
        ok &= save(exam, out.filePath(QStringLiteral("exam-scored.png")));
        for (const ScoreBand &band : scoreBands) {
            QWidget *w = registry.show(windowNames::passLine(band.number));
            ok &= save(w, out.filePath(QStringLiteral("passline-%1.png").arg(band.number)));
        }
        ok &= save(registry.show(windowNames::help), out.filePath(QStringLiteral("help.png")));
    } else {
        ok &= save(registry.show(windowNames::passLine(3)),
                   out.filePath(QStringLiteral("passline-window.png")));
    }

    // The review of a sample attempt, scored.
    for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
        for (int k = 1; k <= slot.boxCount; ++k)
            exam->chkVarn(slot.number).item(k)->setChecked(sampleTicks(slot.number).contains(k));
    }
    exam->cmd得点->click();
    exam->mnuReview->trigger();
    QWidget *review = registry.find(windowNames::review);
    ok &= save(review, out.filePath(QStringLiteral("review-window.png")));
    if (all) {
        // The same under a dark theme.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
        dark.setColor(QPalette::Text, QColor(235, 235, 235));
        dark.setColor(QPalette::Button, QColor(55, 55, 60));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Midlight, QColor(70, 70, 76));
        dark.setColor(QPalette::Highlight, QColor(61, 142, 201));
        review->setPalette(dark);
        ok &= save(review, out.filePath(QStringLiteral("review-window-dark.png")));
    }
    return ok ? 0 : 1;
}
