// A paper read from a file, as the student sits it: its pages and tabs, Score against its key,
// its 解説 in the review and its attempt in the history; a paper that cannot be read changes
// nothing; the paper chosen is remembered for the next run.
#include "testing/ExamWindow.h"
#include "testing/SamplePaper.h"

#include "History.h"
#include "PaperChooser.h"
#include "PaperLibrary.h"
#include "PaperWarnings.h"
#include "ReviewWindow.h"
#include "Settings.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace varn;
using varn::testing::ExamWindow;
using varn::testing::SampleSource;

namespace {

std::shared_ptr<const Paper> read(const QString &path)
{
    auto read = readPaper(path);
    if (!std::holds_alternative<Paper>(read))
        return nullptr;
    return std::make_shared<const Paper>(std::get<Paper>(std::move(read)));
}

QStringList tabCaptions(const TabbedDialog *tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabCaption(i);
    return captions;
}

// Closes each message box that opens, modal loops included, keeping what it said.
struct MessageBoxes {
    QStringList said;
    QTimer closer;
    MessageBoxes()
    {
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                said << box->text() + QLatin1Char('\n') + box->informativeText();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start();
    }
};

PaperEntry entryOf(const QString &path)
{
    return {QString(), QStringLiteral("地理　小テスト"), 0, path, false};
}

} // namespace

class TestPaperWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testing::readZipsWithLinkedReader();
        // The user's folders are the test's own.
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        // No paper of the system's or of an installed varn is listed.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("system"))));
    }

    void sitsAPaperFromAFile_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("folder") << false;
        QTest::newRow(".varnpaper") << true;
    }
    void sitsAPaperFromAFile()
    {
        QFETCH(bool, zipped);
        SampleSource source;
        const std::shared_ptr<const Paper> paper = read(zipped ? source.zip() : source.folder());
        QVERIFY(paper);
        QTemporaryDir dir;
        const QString historyFile = dir.filePath(QStringLiteral("history.sqlite"));
        ExamWindow::Options options;
        options.paper = paper;
        ExamWindow w(options, historyFile);

        // Its pages and tabs, where the built-in paper's stand.
        QVERIFY(w.form->windowTitle().contains(QStringLiteral("地理　小テスト")));
        QCOMPARE(tabCaptions(w.form->SSTab1),
                 (QStringList{QStringLiteral("1-問1"), QStringLiteral("1-問2"),
                              QStringLiteral("2-問1")}));
        QCOMPARE(tabCaptions(w.form->stbVarn),
                 (QStringList{QStringLiteral("問題"), QStringLiteral("図１")}));
        // The document is set just after the window's first paint.
        QTRY_VERIFY(w.form->Scriptlet1->toPlainText().contains(QStringLiteral("地理　小テスト")));
        w.clickTab(w.form->stbVarn, 1);
        PictureBox *figure = w.form->picture(1);
        QVERIFY(figure && figure->isVisible() && figure->hasPicture());
        // The room the checker warns of a picture far larger than.
        QCOMPARE(figure->size(), figureArea(1));
        QCOMPARE(figure->textAlternative(), QStringLiteral("図１　地図\n島が一つある。"));
        QCOMPARE(figure->accessibleName(), QStringLiteral("図１"));
        QCOMPARE(w.form->frame(2)->findChildren<CheckBox *>().size(), 6);
        QCOMPARE(w.form->frame(3)->findChildren<CheckBox *>().size(), 5);

        // Score against its key: slots 1 and 2 right (30 + 30), slot 3 wrong.
        w.click(1, 2);
        w.click(2, 5);
        w.click(3, 3);
        w.press(w.form->cmd得点);
        QCOMPARE(w.form->lbl得点->caption(), QStringLiteral("60"));
        QCOMPARE(w.visibleMarks(), (QList<int>{1, 2}));
        QVERIFY(w.errors().isEmpty());

        // Its 解説 in the review, its sections in the score sheet.
        ReviewWindow *review = w.program->showReview();
        QVERIFY(review);
        QCOMPARE(review->tbl解答->rowCount(), 3);
        QCOMPARE(review->tbl解答->item(0, ReviewWindow::SheetTabColumn)->text(),
                 QStringLiteral("1-問1"));
        QCOMPARE(review->lbl合計->text(), QStringLiteral("60 ／ 100 点"));
        QCOMPARE(review->lbl大問.size(), 2u);
        QCOMPARE(review->lbl大問[0]->text(), QStringLiteral("60 ／ 60 点"));
        const QString explained = review->txt解説->toPlainText();
        for (const char *part : {"第1問　1-問1（解答番号 1）", "正解は②。", "①は誤り。",
                                 "第2問　問1（解答番号 3）", "正解　①"})
            QVERIFY2(explained.contains(QString::fromUtf8(part)), part);

        // Its attempt in the history, under its own title.
        const auto attempts = w.program->history().paperAttempts(QStringLiteral("sample-paper"));
        QVERIFY(attempts.ok());
        QCOMPARE(attempts.value.size(), 1u);
        QCOMPARE(attempts.value[0].paper.title, QStringLiteral("地理　小テスト"));
        QCOMPARE(attempts.value[0].total, 60);
        QCOMPARE(attempts.value[0].sections, (std::vector<int>{60, 0}));
    }

    // A paper that cannot be read is told, and the paper on screen, its attempt, the history and
    // the remembered choice stay as they were.
    void faultyPaperChangesNothing()
    {
        SampleSource source;
        QString json = QString::fromUtf8(varn::testing::sampleJson);
        json.replace(QStringLiteral("\"correct\": 2"), QStringLiteral("\"correct\": 7"));
        varn::testing::writeFile(source.folder() + QStringLiteral("/paper.json"), json.toUtf8());
        QTemporaryDir dir;
        ExamWindow::Options options;
        options.settingsFile = dir.filePath(QStringLiteral("varn.conf"));
        const QString historyFile = dir.filePath(QStringLiteral("history.sqlite"));
        ExamWindow w(options, historyFile);
        FrmVarn *before = w.form;
        w.click(1, 2);

        MessageBoxes boxes;
        w.program->openPaper(entryOf(source.folder()));
        QTRY_COMPARE(boxes.said.size(), 1);
        // The fault in the student's words, the slot named by its tab; not the terminal's line.
        QVERIFY2(boxes.said[0].contains(QStringLiteral("読み込めませんでした")) &&
                     boxes.said[0].contains(QStringLiteral(
                         "1-問1（第1問の1問目）の正解: 7 は選択肢の数 4 を超えています")) &&
                     !boxes.said[0].contains(QStringLiteral("is more than")),
                 qPrintable(boxes.said[0]));
        QTest::qWait(50);
        QCOMPARE(w.program->examWindow(), before);
        QCOMPARE(w.form->attempt().slotCount(), 36);
        QVERIFY(w.form->attempt().isTicked(1, 2));
        QVERIFY(!QFileInfo::exists(historyFile));
        QVERIFY(!rememberedPaper(Settings(options.settingsFile)));
    }

    // Chosen between attempts, in a window of the same place and size, and remembered; a
    // remembered paper that has gone is told at the next start, which opens the built-in one.
    void switchesAndRemembers()
    {
        SampleSource source;
        QTemporaryDir dir;
        ExamWindow::Options options;
        options.settingsFile = dir.filePath(QStringLiteral("varn.conf"));
        {
            ExamWindow w(options);
            w.press(w.form->cmdスタート);
            QVERIFY(!w.form->mnuPaper->isEnabled());
            w.press(w.form->cmd得点);
            QVERIFY(w.form->mnuPaper->isEnabled());
            const QRect place = w.form->geometry();
            FrmVarn *before = w.form;
            w.program->openPaper(entryOf(source.zip()));
            QTRY_VERIFY(w.program->examWindow() != before);
            w.form = w.program->examWindow();
            QCOMPARE(w.form->geometry(), place);
            QCOMPARE(w.form->SSTab1->count(), 3);
            QCOMPARE(w.form->attempt().paper().id, QStringLiteral("sample-paper"));
            QVERIFY(!w.program->reviewWindow());
        }
        const std::optional<PaperEntry> remembered =
            rememberedPaper(Settings(options.settingsFile));
        QVERIFY(remembered);
        QCOMPARE(remembered->id, QStringLiteral("sample-paper"));
        {
            // The window opens at once at the built-in paper; the remembered one, read off the
            // GUI thread meanwhile, takes its place.
            ExamWindow again(options);
            QCOMPARE(again.form->SSTab1->count(), 36);
            QVERIFY(again.program->isReadingPaper());
            QTRY_VERIFY(again.program->examWindow() != again.form);
            again.form = again.program->examWindow();
            QCOMPARE(again.form->SSTab1->count(), 3);
        }
        QVERIFY(QFile::remove(source.zip()));
        MessageBoxes boxes;
        ExamWindow gone(options);
        QCOMPARE(gone.form->SSTab1->count(), 36);
        QTRY_COMPARE(boxes.said.size(), 1);
        QVERIFY2(boxes.said[0].contains(QStringLiteral("地理　小テスト")),
                 qPrintable(boxes.said[0]));
    }

    // Two papers chosen while the first is still read: the later choice is the one on screen,
    // whichever read finishes last. An attempt started during a read is kept, and the choice
    // is told as dropped.
    void laterChoiceWins()
    {
        SampleSource source;
        QTemporaryDir dir;
        ExamWindow::Options options;
        options.settingsFile = dir.filePath(QStringLiteral("varn.conf"));
        ExamWindow w(options);
        FrmVarn *before = w.form;
        // The larger paper first, so that its read finishes after the smaller one's.
        w.program->openPaper(entryOf(QStringLiteral(VARN_SOURCE_DIR "/content/paper")));
        w.program->openPaper(entryOf(source.zip()));
        QTRY_VERIFY(w.program->examWindow() != before);
        w.form = w.program->examWindow();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QTest::qWait(100);
        QCOMPARE(w.program->examWindow(), w.form);
        QCOMPARE(w.form->SSTab1->count(), 3);
        QCOMPARE(w.form->attempt().paper().id, QStringLiteral("sample-paper"));
        QCOMPARE(rememberedPaper(Settings(options.settingsFile))->id,
                 QStringLiteral("sample-paper"));
    }

    // A choice that cannot be kept is told, and the paper is sat all the same.
    void unkeptChoiceIsTold()
    {
        SampleSource source;
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("varn")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ExamWindow::Options options;
        options.settingsFile = dir.filePath(QStringLiteral("varn/varn.conf"));
        ExamWindow w(options);
        FrmVarn *before = w.form;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("paper chosen could not be kept in ") +
                                             QRegularExpression::escape(options.settingsFile)));
        w.program->openPaper(entryOf(source.zip()));
        QTRY_VERIFY(w.program->examWindow() != before);
        QCOMPARE(w.program->examWindow()->SSTab1->count(), 3);
    }

    void startDuringReadKeepsTheAttempt()
    {
        SampleSource source;
        QTemporaryDir dir;
        ExamWindow::Options options;
        options.settingsFile = dir.filePath(QStringLiteral("varn.conf"));
        ExamWindow w(options);
        FrmVarn *before = w.form;
        w.program->openPaper(entryOf(source.zip()));
        QVERIFY(w.program->isReadingPaper());
        w.press(w.form->cmdスタート);
        w.click(1, 1);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QTRY_VERIFY(!w.program->isReadingPaper());
        QCOMPARE(w.program->examWindow(), before);
        // The student is told, without a modal box over the running clock.
        auto *told = w.form->findChild<QMessageBox *>();
        QVERIFY(told);
        QVERIFY(told->text().contains(QStringLiteral("地理　小テスト")));
        QVERIFY(!told->isModal());
        QCOMPARE(w.form->SSTab1->count(), 36);
        QVERIFY(w.form->attempt().isTicked(1, 1));
        QVERIFY(w.form->tmr時間->isEnabled());
        QVERIFY(!rememberedPaper(Settings(options.settingsFile)));
    }

    // 問題を選ぶ in ゲーム: the papers with what the history holds of each, and the one chosen
    // sat at once.
    void choosesFromTheMenu()
    {
        SampleSource source;
        const QString installed = userPapersFolder() + QStringLiteral("/sample");
        QVERIFY(QDir().mkpath(userPapersFolder()));
        for (const QString &name :
             {QStringLiteral("paper.json"), QStringLiteral("question.md"),
              QStringLiteral("figures/map.png"), QStringLiteral("figures/map@2x.png"),
              QStringLiteral("figures/map.txt")}) {
            QVERIFY(QDir().mkpath(QFileInfo(installed + QLatin1Char('/') + name).path()));
            QVERIFY(QFile::copy(source.folder() + QLatin1Char('/') + name,
                                installed + QLatin1Char('/') + name));
        }
        QTemporaryDir dir;
        ExamWindow w(ExamWindow::Options(), dir.filePath(QStringLiteral("history.sqlite")));
        w.click(1, varn::builtInKey().slot(1).correctChoice);
        w.press(w.form->cmd得点);
        // Chosen in this run only (nothing is remembered here): the new paper goes on with it.
        w.form->attempt().setTimeChoice(60);
        FrmVarn *before = w.form;

        QStringList rows;
        QTimer chooser;
        chooser.setInterval(20);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<PaperChooser *>(QApplication::activeModalWidget());
            if (!dialog || dialog->isLoading() || dialog->model().rowCount() < 2)
                return;
            chooser.stop();
            for (int row = 0; row < dialog->model().rowCount(); ++row)
                rows << dialog->model().rowText(row);
            QTest::keyClick(dialog->tblPapers, Qt::Key_Down);
            QTest::keyClick(dialog->tblPapers, Qt::Key_Return);
        });
        chooser.start();
        w.form->mnuPaper->trigger();
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].startsWith(QStringLiteral("地理 模擬試験、36問、受験1回、最高点%1点")
                                        .arg(w.form->lbl得点->caption())),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith(QStringLiteral("地理　小テスト、3問、受験0回、最高点なし")),
                 qPrintable(rows[1]));
        QTRY_VERIFY(w.program->examWindow() != before);
        w.form = w.program->examWindow();
        QCOMPARE(w.form->SSTab1->count(), 3);
        QCOMPARE(w.form->attempt().timeChoice(), std::optional<int>(60));
        QVERIFY(w.errors().isEmpty());
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestPaperWindow)
#include "test_paperwindow.moc"
