// Renders the program's real windows offscreen to PNG files, for the README and for review.
// Usage: varn-screenshots OUTDIR [--all|--figure|-] [PROGRAM_FOLDER]
// Without --figure it ends with the review window of a sample attempt, review-window.png, and the
// history window over a generated history of a student's attempts, history-window.png.
// --figure writes only exam-window-figure@<ratio>x.png: a figure page and a shown mark, at the
// device pixel ratio QT_SCALE_FACTOR gives the screen.
// --paper=PATH writes only the exam window at the paper in PATH: its question page,
// exam-window-paper.png, and its figure pages, exam-window-paper-figureNN.png.
// --teacher writes only the paper `varn --new-paper` starts a teacher with, sat and marked with
// one answer wrong: the exam window, teacher-paper.png, and its own band's pass-line window,
// teacher-passline.png; and its 解答用紙 as 問題を印刷 prints it, teacher-answer-sheet.png (the
// PDF's last page, drawn by poppler's pdftoppm).
#include "ExamPaper.h"
#include "FrmVarn.h"
#include "History.h"
#include "HistoryWindow.h"
#include "PaperChooser.h"
#include "PaperPrint.h"
#include "Program.h"
#include "ScoreBand.h"
#include "StarterPaper.h"
#include "WindowNames.h"
#include "ZipReaders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

// A student's practice over a few weeks, written to the history at file: the totals climb with
// some ups and downs, and a few slots stay hard throughout.
void writeSampleHistory(const QString &file)
{
    History history(file);
    const Paper &paper = *builtInPaper();
    const AnswerKey key = paper.answerKey();
    const QDateTime first(QDate(2026, 11, 2), QTime(16, 30));
    const QList<int> hard{9, 15, 23, 31, 34};
    constexpr int attempts = 12;
    for (int i = 0; i < attempts; ++i) {
        // Each slot right or not by a fixed pattern, more of them as the weeks go by.
        const int skill = 35 + i * 5 + (i % 3 == 2 ? -9 : 0);
        const auto right = [&](int slot) {
            const int draw = (slot * 37 + i * 11) % 100;
            return hard.contains(slot) ? draw < skill / 3 : draw < skill;
        };
        const auto chosen = [&](int slot) {
            const AnswerSlot &key = ExamPaper::instance().slot(slot);
            return right(slot) ? key.correctChoice : key.correctChoice % key.consultedCount + 1;
        };
        const SheetResult marking =
            markSheet(key, [&](int slot, int box) { return box == chosen(slot) ? 1 : 0; });
        AttemptRecord record;
        record.key = QStringLiteral("sample-%1").arg(i);
        record.paper = paper.outline();
        record.slots.resize(marking.slots.size());
        record.startedAt = first.addDays(i * 2 + i / 4);
        record.timeLimit = i < 4 ? 90 : 60;
        record.timeUsed = qint64(60 * (record.timeLimit.value() - 8 + (i * 7) % 9));
        record.timedOut = i == 6;
        if (record.timedOut)
            record.timeUsed = qint64(60 * *record.timeLimit);
        record.scoredAt = record.startedAt->addSecs(*record.timeUsed);
        for (const SlotResult &result : marking.slots) {
            SlotRecord &slot = record.slots[std::size_t(result.slot - 1)];
            slot.ticked = {chosen(result.slot)};
            slot.scored = result.scored;
            slot.points = result.pointsScored;
        }
        record.total = marking.total;
        record.sections = sectionScores(key, marking);
        history.record(record);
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
    // The papers installed with the program: the build's share folder beside its program folder.
    if (argc > 3)
        qputenv("XDG_DATA_DIRS", QFile::encodeName(QDir(QString::fromLocal8Bit(argv[3]) +
                                                        QStringLiteral("/../share"))
                                                       .absolutePath()));
    const bool all = argc > 2 && QByteArray(argv[2]) == "--all";
    QDir().mkpath(out.path());
    // The program as it runs, reading its files from PROGRAM_FOLDER when one is given, with a
    // generated history in a folder of its own.
    QTemporaryDir historyFolder;
    Environment environment =
        argc > 3 ? Environment::system(QString::fromLocal8Bit(argv[3])) : Environment::system();
    if (argc > 3)
        setZipReaders(zipModule(QString::fromLocal8Bit(argv[3])));
    // The history where a student's would be: under a home folder of the tool's own, so that the
    // window names it as it names the student's, ~/.local/share/varn/history.sqlite.
    qputenv("HOME", QFile::encodeName(historyFolder.path()));
    qunsetenv("XDG_DATA_HOME");
    environment.historyFile = History::defaultFile();
    writeSampleHistory(environment.historyFile);
    QString paperOption = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool teacher = paperOption == QLatin1String("--teacher");
    const bool paperOnly = paperOption.startsWith(QLatin1String("--paper=")) || teacher;
    QTemporaryDir starterFolder;
    if (teacher) {
        const QString folder = starterFolder.filePath(QStringLiteral("chiri-start"));
        if (const std::optional<QString> why = writeStarterPaper(folder)) {
            std::fprintf(stderr, "varn-screenshots: %s\n", qPrintable(*why));
            return 1;
        }
        paperOption = QStringLiteral("--paper=") + folder;
    }
    if (paperOnly) {
        auto read = readPaper(paperOption.mid(8));
        if (!std::holds_alternative<Paper>(read)) {
            std::fprintf(stderr, "varn-screenshots: %s is no paper\n", qPrintable(paperOption));
            return 1;
        }
        environment.paper = std::make_shared<const Paper>(std::get<Paper>(std::move(read)));
    }
    Program program(std::move(environment));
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
    if (teacher) {
        // Every answer right but the last.
        exam->cmdスタート->click();
        const AnswerKey &key = exam->attempt().key();
        for (const AnswerSlot &slot : key.slots()) {
            exam->SSTab1->setCurrentIndex(slot.number - 1);
            const int box = slot.number < key.slotCount() ? slot.correctChoice
                                                          : slot.correctChoice % slot.boxCount + 1;
            exam->chkVarn(slot.number).item(box)->setChecked(true);
        }
        exam->cmd得点->click();
        ok &= save(exam, out.filePath(QStringLiteral("teacher-paper.png")));
        exam->cmd合格率->click();
        if (QWidget *passLine = registry.find(windowNames::paperPassLine))
            ok &= save(passLine, out.filePath(QStringLiteral("teacher-passline.png")));
        else
            ok = false;
        const QString pdf = starterFolder.filePath(QStringLiteral("printed.pdf"));
        const PrintOutcome printed =
            PaperPrint(program.paper())
                .writePdf(pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        const QString sheet = out.filePath(QStringLiteral("teacher-answer-sheet"));
        const bool drawn =
            printed.ok &&
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                               QStringLiteral("-singlefile"), QStringLiteral("-f"),
                               QString::number(printed.pages), pdf, sheet}) == 0;
        std::printf("%s %s.png\n", drawn ? "wrote" : "FAILED", qPrintable(sheet));
        return ok && drawn ? 0 : 1;
    }
    if (paperOnly) {
        ok &= save(exam, out.filePath(QStringLiteral("exam-window-paper.png")));
        for (int page = 1; page < exam->stbVarn->count(); ++page) {
            exam->stbVarn->setCurrentIndex(page);
            ok &= save(exam, out.filePath(QStringLiteral("exam-window-paper-figure%1.png")
                                              .arg(page, 2, 10, QLatin1Char('0'))));
        }
        return ok ? 0 : 1;
    }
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
    // Unsure of a few: two of them right, two wrong (slots 9 and 31), one wrong and sure.
    for (int slot : {2, 9, 20, 31})
        exam->attempt().setUnsure(slot, true);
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

    // The history: the sample weeks and the attempt just scored, the newest chosen.
    auto *history = qobject_cast<HistoryWindow *>(registry.show(windowNames::history));
    history->tbl成績->selectRow(0);
    ok &= save(history, out.filePath(QStringLiteral("history-window.png")));

    // 問題を選ぶ: the built-in paper and the second one, installed beside the program as the
    // build's share folder holds it.
    {
        const std::vector<PaperSummary> held = program.history().papers().value;
        PaperChooser chooser([held] { return installedPaperChoices(held); }, builtInPaper()->id,
                             exam);
        chooser.show();
        if (!QTest::qWaitFor([&] { return !chooser.isLoading() && chooser.model().rowCount() > 1; },
                             10000))
            std::printf("FAILED: the chooser listed %d papers\n", chooser.model().rowCount());
        ok &= save(&chooser, out.filePath(QStringLiteral("paper-chooser.png")));
    }

    // 解き直し of the wrong and the unsure answers of the sample attempt, in progress: Start
    // pressed, one open slot answered.
    program.startRetake(RetakeKind::WrongAndUnsure, *exam->attempt().lastMarking(),
                        QStringLiteral("sample"));
    FrmVarn *retake = program.examWindow();
    retake->cmdスタート->click();
    retake->SSTab1->setCurrentIndex(8);
    retake->chkVarn(9).item(ExamPaper::instance().slot(9).correctChoice)->setChecked(true);
    ok &= save(retake, out.filePath(QStringLiteral("exam-window-retake.png")));
    return ok ? 0 : 1;
}
