// What a teacher runs at a terminal, timed as a process from start to end: `varn --check-paper`
// on the largest paper a paper may be (48 slots, 32 figures, each picture at 1x and 2x), and
// `varn --new-paper` into a new folder. Prints the figures, and FAIL when a goal is missed.
// Usage: bench_paper_tools VARN
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each goal is in milliseconds and is met by the median of `runs` starts, as long as none of those
// starts failed.
constexpr double checkGoalMs = 1000;
constexpr double newPaperGoalMs = 1000;
constexpr int runs = 5;
// The slots are split into four sections of slotCount / 4, so a count divisible by 4 is needed for
// every slot to be written; 48 gives four sections of 12.
constexpr int slotCount = 48;
constexpr int figureCount = 32;

// Makes the parent folders first; true only when the file opened and every byte of `bytes` went
// into it.
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture with as much in it as a chart has, so that it is not one colour that packs to nothing.
bool writePicture(const QString &path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 200; ++i) {
        // Each picture gets its own lines from its seed: seed 1 and i 0 give k 7919, so hue 359
        // and a line starting at (119, 357) in a 600x360 picture; the products stay well inside
        // int for up to 32 seeds and 200 lines.
        const int k = (seed * 7919 + i * 104729) % 9973;
        painter.setPen(QColor::fromHsv(k % 360, 160, 200));
        painter.drawLine(k % width, (k * 3) % height, (k * 7) % width, (k * 11) % height);
    }
    // The painter is ended before the save, so every line is in the image that is written.
    painter.end();
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "PNG");
}

// The largest paper a paper may be, format 1, its points adding up to 100.
bool writeLargestPaper(const QString &folder)
{
    QJsonArray figures;
    for (int f = 1; f <= figureCount; ++f) {
        const QString name = QStringLiteral("figures/f%1").arg(f);
        // Each figure needs a 600x360 picture, a 1200x720 one and a text file; the first failed
        // write returns false and leaves the folder half written.
        if (!writePicture(QDir(folder).filePath(name + QStringLiteral(".png")), 600, 360, f) ||
            !writePicture(QDir(folder).filePath(name + QStringLiteral("@2x.png")), 1200, 720, f) ||
            !write(QDir(folder).filePath(name + QStringLiteral(".txt")),
                   QStringLiteral("図%1　線の図。色の違う線が200本ある。\n").arg(f).toUtf8()))
            return false;
        figures.append(QJsonObject{{"caption", QStringLiteral("図%1").arg(f)},
                                   {"picture", name + QStringLiteral(".png")},
                                   {"picture2x", name + QStringLiteral("@2x.png")},
                                   {"text", name + QStringLiteral(".txt")}});
    }
    QJsonArray sections;
    QString document = QStringLiteral("# 最も大きい問題\n\n");
    for (int s = 0; s < 4; ++s) {
        QJsonArray slots;
        // Slots are numbered on across sections as s * 12 + q, so the second section's first slot
        // is 13 and the last slot is 48.
        for (int q = 1; q <= slotCount / 4; ++q) {
            const int number = s * (slotCount / 4) + q;
            // Slots 1 to 4 are worth 3 and the other 44 are worth 2, which adds up to 100; the
            // wrong choice, 1 + (number + 1) % 4, always differs from the correct one, 1 + number
            // % 4 (for slot 13, 3 against 2).
            slots.append(QJsonObject{{"tab", QStringLiteral("%1-問%2").arg(s + 1).arg(q)},
                                     {"boxes", 4},
                                     {"correct", 1 + number % 4},
                                     {"points", number <= 4 ? 3 : 2},
                                     {"explanation", QStringLiteral("正解の理由。")},
                                     {"wrong", QJsonObject{{QString::number(1 + (number + 1) % 4),
                                                            QStringLiteral("誤りの理由。")}}}});
            // One heading per slot in the same numbering, each with four choices to match the four
            // boxes.
            document += QStringLiteral("## 問%1\n\n問いの文。\n\n① あ\n\n② い\n\n③ う\n\n④ え\n\n")
                            .arg(number);
        }
        sections.append(
            QJsonObject{{"title", QStringLiteral("第%1問").arg(s + 1)}, {"slots", slots}});
    }
    // The paper names question.md as its document, which is written after paper.json.
    const QJsonObject paper{{"format", 1},
                            {"id", "largest-paper"},
                            {"title", QStringLiteral("最も大きい問題")},
                            {"document", "question.md"},
                            {"figures", figures},
                            {"sections", sections}};
    return write(QDir(folder).filePath(QStringLiteral("paper.json")),
                 QJsonDocument(paper).toJson()) &&
           write(QDir(folder).filePath(QStringLiteral("question.md")), document.toUtf8());
}

// Sorting puts any failed run's -1 first; with 5 values the third smallest is taken, and the
// vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The process's time from start to end, or -1 when it failed; what it said when it failed.
double run(const QString &varn, const QStringList &arguments)
{
    // The timer starts before the process does, so its launch counts toward the goal.
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(varn, arguments);
    // A run that takes over 20 s, crashes or exits with a code other than 0 is -1, and what it
    // wrote to standard error is printed.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::printf("varn %s: %s\n", qUtf8Printable(arguments.join(QLatin1Char(' '))),
                    process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_paper_tools VARN\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString varn = QString::fromLocal8Bit(argv[1]);
    // The largest paper and every --new-paper folder live here and go when `dir` does.
    QTemporaryDir dir;
    const QString largest = dir.filePath(QStringLiteral("largest"));
    if (!writeLargestPaper(largest)) {
        std::printf("FAIL: could not write the paper to check\n");
        return 1;
    }
    std::vector<double> checks;
    std::vector<double> newPapers;
    // The two tools take turns, and each --new-paper gets a folder of its own, new-0 to new-4, so
    // none is written into twice.
    for (int i = 0; i < runs; ++i) {
        checks.push_back(run(varn, {QStringLiteral("--check-paper"), largest}));
        newPapers.push_back(run(
            varn, {QStringLiteral("--new-paper"), dir.filePath(QStringLiteral("new-%1").arg(i))}));
    }
    const double check = median(checks);
    const double newPaper = median(newPapers);
    std::printf("varn --check-paper on a paper of %d slots and %d figures (median of %d): "
                "%.0f ms (goal < %.0f ms)\n",
                slotCount, figureCount, runs, check, checkGoalMs);
    std::printf("varn --new-paper into a new folder (median of %d): %.0f ms (goal < %.0f ms)\n",
                runs, newPaper, newPaperGoalMs);
    bool ok = true;
    // A run below zero failed, which misses the goal even when the median is under it.
    if (*std::min_element(checks.begin(), checks.end()) < 0 || check >= checkGoalMs) {
        std::printf("FAIL: --check-paper took %.0f ms\n", check);
        ok = false;
    }
    if (*std::min_element(newPapers.begin(), newPapers.end()) < 0 || newPaper >= newPaperGoalMs) {
        std::printf("FAIL: --new-paper took %.0f ms\n", newPaper);
        ok = false;
    }
    return ok ? 0 : 1;
}
