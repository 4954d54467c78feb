// 問題を印刷: a paper as a class sits it on paper, written as PDF and read back with poppler's
// tools (the pages, their text, the pictures and the size each is printed at), and the menu item
// with Qt's own print dialog, as a teacher uses it.
#include "PaperPrint.h"
#include "Session.h"
#include "testing/BuiltPaper.h"
#include "testing/ExamWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace varn;
using namespace varn::testing;

namespace {

const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF's pages (all, or first to last) without its spaces and line ends, so that a
// line reads as one run of characters.
QString pdfText(const QString &pdf, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last > 0 ? last : first);
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments)
        .remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
}

int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A picture in a PDF: its page, its pixels and the width it is printed at, in inches.
struct PdfPicture {
    int page = 0;
    int width = 0;
    double inches = 0;
};

QList<PdfPicture> pdfPictures(const QString &pdf)
{
    QList<PdfPicture> pictures;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString &line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        if (cells.size() < 14 || cells[2] != QLatin1String("image"))
            continue;
        const int width = cells[3].toInt();
        pictures << PdfPicture{cells[0].toInt(), width, width / cells[12].toDouble()};
    }
    return pictures;
}

// A small paper: a slot of 3 boxes and one of 10, one figure.
BuiltPaper twoSlotPaper()
{
    BuiltPaper built;
    built.title = QStringLiteral("地理確認テスト");
    built.boxCounts = {3, 10};
    built.figure(QStringLiteral("図１"), QSize(200, 150));
    return built;
}

// Answers each print dialog that opens as a teacher would: "Print to File (PDF)" at the path
// given, the pages from first to last when given, then Print. After Print, the folder it writes in
// is removed when told to.
struct PrintDialogAnswer {
    QString path;
    QString removeAfter;
    int first = 0;
    int last = 0;
    QString title;
    QTimer timer;
    explicit PrintDialogAnswer(const QString &pdf, const QString &folderToRemove = {},
                               int firstPage = 0, int lastPage = 0)
        : path(pdf), removeAfter(folderToRemove), first(firstPage), last(lastPage)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer.stop();
            title = dialog->windowTitle();
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(printers && file && buttons);
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(path);
            if (first > 0) {
                auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
                auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
                auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
                QVERIFY(range && from && to);
                range->click();
                to->setValue(last);
                from->setValue(first);
            }
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            if (!removeAfter.isEmpty())
                QVERIFY(QDir(removeAfter).removeRecursively());
        });
        timer.start();
    }
};

} // namespace

class TestPaperPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void smallPaper_data();
    void smallPaper();
    void figuresAtTheirScreenSize();
    void pageRanges();
    void unwritableFileIsNotOk();
    void documentLoadsNothing();
    void builtInPaper();
    void printsFromTheMenu();
    void failureIsTold_data();
    void failureIsTold();
};

void TestPaperPrint::initTestCase()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdfimages"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QFAIL("poppler-utils is not installed: scripts/install-deps installs it");
    }
}

void TestPaperPrint::smallPaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("text");
    QTest::newRow("Markdown") << int(Paper::DocumentKind::Markdown)
                              << QByteArray("# 地理確認テスト\n\n問1　島の気候を答えよ。\n")
                              << QStringLiteral("問1島の気候を答えよ。");
    QTest::newRow("HTML") << int(Paper::DocumentKind::Html)
                          << QByteArray("<html><body><h1>地理確認テスト</h1>"
                                        "<p>問1　川の流れを答えよ。</p></body></html>")
                          << QStringLiteral("問1川の流れを答えよ。");
    QTest::newRow("RTF") << int(Paper::DocumentKind::Rtf)
                         << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0 MS "
                                       "Gothic;}}\\f0\\fs21 \\u21839?\\u-26548?\\par}")
                         << QStringLiteral("問題");
}

// The document, then the figure under its caption, then 解答用紙: each slot's number and tab
// with its boxes ① … to mark, the title on every page and each page numbered.
void TestPaperPrint::smallPaper()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, document);
    QFETCH(QString, text);
    BuiltPaper built = twoSlotPaper();
    built.document = {QStringLiteral("question"), Paper::DocumentKind(kind), document};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    const PrintOutcome outcome = PaperPrint(built.make()).writePdf(pdf, a4);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.pages, 3);
    QCOMPARE(outcome.printed, 3);
    QCOMPARE(pdfPages(pdf), 3);

    const QString first = pdfText(pdf, 1);
    QVERIFY2(first.contains(text), qPrintable(first));
    const QString figure = pdfText(pdf, 2);
    QVERIFY2(figure.contains(QStringLiteral("図１")), qPrintable(figure));
    QCOMPARE(pdfPictures(pdf).size(), 1);
    QCOMPARE(pdfPictures(pdf)[0].page, 2);

    const QString sheet = pdfText(pdf, 3);
    for (const QString &shown :
         {QStringLiteral("解答用紙"), QStringLiteral("氏名"), QStringLiteral("得点"),
          QStringLiteral("1問1①②③"), QStringLiteral("2問2①②③④⑤⑥⑦⑧⑨⑩")})
        QVERIFY2(sheet.contains(shown), qPrintable(shown + QStringLiteral(" in ") + sheet));
    QCOMPARE(sheet.count(QStringLiteral("④")), 1);
    for (int page = 1; page <= 3; ++page) {
        const QString onPage = pdfText(pdf, page);
        QVERIFY2(onPage.contains(QStringLiteral("地理確認テスト")), qPrintable(onPage));
        QVERIFY2(onPage.contains(QStringLiteral("%1/3").arg(page)), qPrintable(onPage));
    }
}

// A figure is printed as large as the window shows it (its own pixels at 96 dpi), from its
// sharper picture when it has one, smaller only where it would not fit the page: A4 less 15 mm
// each side is 180 mm, 7.09 inches.
void TestPaperPrint::figuresAtTheirScreenSize()
{
    BuiltPaper built = twoSlotPaper();
    built.figures.clear();
    built.figure(QStringLiteral("図１"), QSize(400, 300))
        .figure(QStringLiteral("図２"), QSize(3000, 1000), false)
        .figure(QStringLiteral("図３"), QSize(40, 30), false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    QVERIFY(PaperPrint(built.make()).writePdf(pdf, a4).ok);
    const QList<PdfPicture> pictures = pdfPictures(pdf);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures[0].width, 800);
    QVERIFY2(std::abs(pictures[0].inches - 400 / 96.0) < 0.02,
             qPrintable(QString::number(pictures[0].inches)));
    QVERIFY2(std::abs(pictures[1].inches - 180 / 25.4) < 0.02,
             qPrintable(QString::number(pictures[1].inches)));
    QVERIFY2(std::abs(pictures[2].inches - 40 / 96.0) < 0.02,
             qPrintable(QString::number(pictures[2].inches)));
    const QString text = pdfText(pdf);
    for (const char *caption : {"図１", "図２", "図３"})
        QVERIFY(text.contains(QString::fromUtf8(caption)));
}

// The pages asked for alone, the others counted but not painted: a teacher prints 解答用紙 again.
void TestPaperPrint::pageRanges()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QPageRanges ranges;
    ranges.addPage(3);
    const PrintOutcome outcome = PaperPrint(twoSlotPaper().make()).writePdf(pdf, a4, ranges);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.pages, 3);
    QCOMPARE(outcome.printed, 1);
    QCOMPARE(pdfPages(pdf), 1);
    QVERIFY(pdfText(pdf).contains(QStringLiteral("解答用紙")));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("3/3")));

    // Pages beyond the last are no print: not ok, and no file of a blank page.
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    QPageRanges beyond;
    beyond.addRange(4, 9);
    const PrintOutcome nothing = PaperPrint(twoSlotPaper().make()).writePdf(none, a4, beyond);
    QVERIFY(!nothing.ok && nothing.noPageChosen);
    QCOMPARE(nothing.pages, 3);
    QCOMPARE(nothing.printed, 0);
    QVERIFY(!QFileInfo::exists(none));
}

void TestPaperPrint::unwritableFileIsNotOk()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("gone/paper.pdf"));
    QVERIFY(!PaperPrint(twoSlotPaper().make()).writePdf(pdf, a4).ok);
    QVERIFY(!QFileInfo::exists(pdf));
}

// A document's pictures and style sheets, on the disk or far away, are not loaded: the print
// shows what the window shows.
void TestPaperPrint::documentLoadsNothing()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("local.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngOfSize(120, 80));
    file.close();
    BuiltPaper built = twoSlotPaper();
    built.figures.clear();
    built.document = {
        QStringLiteral("question.html"), Paper::DocumentKind::Html,
        QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                       "<body><p>本文</p><img src=\"%2\"><img src=\"local.png\">"
                       "<img src=\"http://127.0.0.1:9/x.png\"></body></html>")
            .arg(QUrl::fromLocalFile(dir.filePath(QStringLiteral("s.css"))).toString(),
                 QUrl::fromLocalFile(picture).toString())
            .toUtf8()};
    const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
    QVERIFY(PaperPrint(built.make()).writePdf(pdf, a4).ok);
    QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("本文")));
    // Qt's small mark of a picture not shown stands in its place, as in the window.
    for (const PdfPicture &shown : pdfPictures(pdf))
        QVERIFY2(shown.width != 120, "the picture on the disk was loaded");
}

// The built-in paper: its document, its 21 figures with their captions and one 解答用紙 of its
// 36 tabs.
void TestPaperPrint::builtInPaper()
{
    const std::shared_ptr<const Paper> &paper = varn::builtInPaper();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("builtin.pdf"));
    const PrintOutcome outcome = PaperPrint(paper).writePdf(pdf, a4);
    QVERIFY(outcome.ok);
    QCOMPARE(pdfPages(pdf), outcome.pages);
    QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("地理模擬試験問題")));
    QCOMPARE(pdfPictures(pdf).size(), 21);

    const QString sheet = pdfText(pdf, outcome.pages);
    QVERIFY(sheet.contains(QStringLiteral("解答用紙")));
    QVERIFY(sheet.contains(QStringLiteral("地理模擬試験")));
    int number = 0;
    for (const Paper::Section &section : paper->sections) {
        for (const Paper::Slot &slot : section.slots) {
            ++number;
            QString marks;
            for (int k = 0; k < slot.key.boxCount; ++k)
                marks += QChar(0x2460 + k);
            const QString line = QString::number(number) + slot.tab + marks;
            QVERIFY2(sheet.contains(line), qPrintable(line));
        }
    }
    const QString figures = pdfText(pdf, 2, outcome.pages - 1);
    for (const Paper::Figure &figure : paper->figures)
        QVERIFY2(figures.contains(QString(figure.caption).remove(QChar(0x3000))),
                 qPrintable(figure.caption));
}

// ゲーム → 問題を印刷…: Qt's own print dialog, in Japanese, its PDF printer chosen; the print
// runs off the GUI thread while the item waits.
void TestPaperPrint::printsFromTheMenu()
{
    QVERIFY(installQtTranslations());
    ExamWindow::Options options;
    options.paper = twoSlotPaper().make();
    ExamWindow w(options);
    QCOMPARE(w.form->mnuPrint->text(), QStringLiteral("問題を印刷(&I)…"));
    QVERIFY(w.form->mnuGame->actions().contains(w.form->mnuPrint));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("印刷.pdf"));
    PrintDialogAnswer answer(pdf);
    w.form->mnuPrint->trigger();
    QCOMPARE(answer.title, QStringLiteral("印刷"));
    QTRY_VERIFY_WITH_TIMEOUT(w.form->mnuPrint->isEnabled(), 20000);
    QCOMPARE(pdfPages(pdf), 3);
    QVERIFY(pdfText(pdf, 3).contains(QStringLiteral("2問2①②③④⑤⑥⑦⑧⑨⑩")));
    QVERIFY(!w.form->findChild<QMessageBox *>());
    QVERIFY(w.errors().isEmpty());
}

void TestPaperPrint::failureIsTold_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder gone") << true << 0 << 0 << QString();
    QTest::newRow("pages beyond the last") << false << 5 << 9 << QStringLiteral("全部で 3 ページ");
}

// A PDF that cannot be written after the dialog took its name (its folder gone meanwhile), or
// pages chosen that the paper does not have, are told in a box that leaves the window usable;
// nothing is left half-written, nor a file of a blank page.
void TestPaperPrint::failureIsTold()
{
    QFETCH(bool, folderGone);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, why);
    ExamWindow::Options options;
    options.paper = twoSlotPaper().make();
    ExamWindow w(options);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/paper.pdf");
    PrintDialogAnswer answer(pdf, folderGone ? folder : QString(), first, last);
    w.form->mnuPrint->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.form->findChild<QMessageBox *>(), 20000);
    auto *told = w.form->findChild<QMessageBox *>();
    QCOMPARE(told->text(), QStringLiteral("問題を印刷できませんでした。"));
    const QString named = why.isEmpty() ? pdf : why;
    QVERIFY2(told->informativeText().contains(named), qPrintable(told->informativeText()));
    QVERIFY(!told->isModal());
    QVERIFY(w.form->mnuPrint->isEnabled());
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(TestPaperPrint)
#include "test_paperprint.moc"
