// A teacher's paper sat end to end: its own time, its own total, its own bands and average, and
// what a paper that says none of them is given instead.
#include "testing/ExamWindow.h"
#include "testing/SamplePaper.h"

#include "HistoryWindow.h"
#include "ReferenceWindows.h"
#include "ReviewWindow.h"
#include "Settings.h"

#include <QMenu>
#include <QTemporaryDir>

using namespace varn;
using namespace varn::testing;

namespace {

// A climate quiz for a class: 40 points in all, a ○× slot, a three-choice one and one of nine
// boxes, 20 minutes, three bands of its own and its own average.
const char *const quizJson = R"json({
  "format": 2,
  "id": "climate-quiz",
  "title": "気候の小テスト",
  "document": "question.md",
  "minutes": 20,
  "average": "（平均 24.5 点）",
  "passLines": [
    {"from": 30, "title": "合格圏", "message": "この調子で過去問に進みましょう。"},
    {"from": 20, "title": "もう一歩", "message": "気候区分の表を見直しましょう。"},
    {"from": 0, "title": "基礎から", "message": "教科書の気候の章から復習しましょう。"}
  ],
  "sections": [
    {"title": "第1問", "slots": [
      {"tab": "1-問1", "boxes": 2, "correct": 1, "points": 10, "explanation": "正解は①。"},
      {"tab": "1-問2", "boxes": 3, "correct": 3, "points": 10, "explanation": "正解は③。"}
    ]},
    {"title": "第2問", "slots": [
      {"tab": "2-問1", "boxes": 9, "correct": 9, "points": 20, "explanation": "正解は⑨。"}
    ]}
  ]
}
)json";

std::shared_ptr<const Paper> readQuiz(const QTemporaryDir &folder)
{
    writeFile(folder.filePath(QStringLiteral("paper.json")), quizJson);
    writeFile(folder.filePath(QStringLiteral("question.md")),
              "# 気候の小テスト\n\n問1　赤道付近の気候は？\n\n① 熱帯\n\n② 寒帯\n");
    auto read = readPaper(folder.path());
    if (const auto *faults = std::get_if<PaperFaults>(&read)) {
        for (const PaperFault &fault : *faults)
            qWarning("%s", qUtf8Printable(fault.text()));
        return nullptr;
    }
    return std::make_shared<const Paper>(std::get<Paper>(std::move(read)));
}

QStringList timeCaptions(const FrmVarn *form)
{
    QStringList captions;
    for (const QAction *item : form->mnuTime->actions())
        captions << item->text();
    return captions;
}

} // namespace

class TestTeacherPaper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void satEndToEnd();
    void aPaperThatSaysNothingOfItsOwn();
};

void TestTeacherPaper::satEndToEnd()
{
    QTemporaryDir folder;
    QTemporaryDir data;
    const std::shared_ptr<const Paper> quiz = readQuiz(folder);
    QVERIFY(quiz);
    const QString settings = data.filePath(QStringLiteral("varn.conf"));
    const QString historyFile = data.filePath(QStringLiteral("history.sqlite"));
    ExamWindow::Options options;
    options.paper = quiz;
    options.settingsFile = settings;
    ExamWindow w(options, historyFile);
    FrmVarn *form = w.form;

    // The clock: the paper's own time, its extra times, and no limit, in place of 60, 78 and 90.
    QCOMPARE(timeCaptions(form), (QStringList{"20分（この問題の時間）", "26分（1.3倍）",
                                              "30分（1.5倍）", "時間制限なし", "その他(&O)…"}));
    QVERIFY(!form->mnuTime60 && !form->mnuTime1);
    QVERIFY(form->mnuTimePaper->isChecked());
    QCOMPARE(form->Label4->caption(), QStringLiteral("（平均 24.5 点）"));
    w.press(form->cmdスタート);
    QCOMPARE(form->lbl秒->caption(), QStringLiteral("0:20"));

    // ① on the ○× slot, a wrong ① on the three-choice one, ⑨ of nine: 30 of 40.
    w.click(1, 1);
    w.click(2, 1);
    w.click(3, 9);
    w.press(form->cmd得点);
    QCOMPARE(form->lbl得点->caption(), QStringLiteral("30／40"));
    QCOMPARE(w.visibleMarks(), (QList<int>{1, 3}));

    // 合格率: the paper's own band, in a window of the pass-line kind.
    QVERIFY(form->cmd合格率->isEnabled());
    w.press(form->cmd合格率);
    auto *passLine = qobject_cast<PaperPassLineWindow *>(w.window(windowNames::paperPassLine));
    QVERIFY(passLine);
    QCOMPARE(passLine->Label1->caption().trimmed(), QStringLiteral("合格圏"));
    QCOMPARE(passLine->Label2->caption().trimmed(),
             QStringLiteral("この調子で過去問に進みましょう。"));
    QVERIFY(passLine->RichTextBox1->toPlainText().contains(QStringLiteral("20〜29 点")));
    QVERIFY(!w.window(windowNames::passLine(1)));

    // The review.
    form->mnuReview->trigger();
    auto *review = qobject_cast<ReviewWindow *>(w.window(windowNames::review));
    QVERIFY(review);
    QCOMPARE(review->lbl合計->text(), QStringLiteral("30 ／ 40 点"));

    // The history: the total out of 40, on a scale of 40 shaded by the paper's bands.
    form->mnuHistory->trigger();
    auto *history = qobject_cast<HistoryWindow *>(w.window(windowNames::history));
    QVERIFY(history);
    QTRY_COMPARE(history->model().rowCount(), 1);
    const QAbstractItemModel &table = history->model();
    QCOMPARE(table.data(table.index(0, AttemptTableModel::TotalColumn)).toString(),
             QStringLiteral("30／40"));
    QCOMPARE(history->grf合計->fullScale(), 40);
    QCOMPARE(history->grf合計->bands(), (std::vector<ScoreRange>{{30, 40}, {20, 29}, {0, 19}}));

    // The CSV: 合計 a number, and what it is out of.
    const QString csvPath = data.filePath(QStringLiteral("attempts.csv"));
    QVERIFY(w.program->history().exportPaperCsv(csvPath, QStringLiteral("climate-quiz")));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll())
                                  .remove(QChar(0xFEFF))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList header = lines[0].split(QLatin1Char(','));
    const QStringList row = lines[1].split(QLatin1Char(','));
    QCOMPARE(row.value(header.indexOf(QStringLiteral("合計"))), QStringLiteral("30"));
    QCOMPARE(row.value(header.indexOf(QStringLiteral("満点"))), QStringLiteral("40"));

    // A time chosen is remembered for this paper, not for the others.
    QList<QAction *> items = form->mnuTime->actions();
    items[2]->trigger();
    QCOMPARE(Settings(settings).examTimeFor(QStringLiteral("climate-quiz")),
             std::optional<Settings::Minutes>(30));
    QCOMPARE(Settings(settings).examTime(), std::nullopt);
}

void TestTeacherPaper::aPaperThatSaysNothingOfItsOwn()
{
    QTemporaryDir folder;
    const std::shared_ptr<const Paper> quiz = readQuiz(folder);
    QVERIFY(quiz);
    Paper plain = *quiz;
    plain.minutes.reset();
    plain.passLines.clear();
    plain.average.clear();
    ExamWindow::Options options;
    options.paper = std::make_shared<const Paper>(std::move(plain));
    ExamWindow w(options);
    FrmVarn *form = w.form;
    // No average of another paper, no designed bands, and the times of the real exam.
    QCOMPARE(form->Label4->caption(), QString());
    QVERIFY(!form->cmd合格率->isEnabled());
    QVERIFY(form->mnuTime60 && !form->mnuTimePaper);
    w.press(form->cmdスタート);
    w.press(form->cmd得点);
    QCOMPARE(form->lbl得点->caption(), QStringLiteral("0／40"));
    form->mnuHistory->trigger();
    auto *history = qobject_cast<HistoryWindow *>(w.window(windowNames::history));
    QVERIFY(history);
    QVERIFY(history->grf合計->bands().empty());
}

QTEST_MAIN(TestTeacherPaper)
#include "test_teacherpaper.moc"
