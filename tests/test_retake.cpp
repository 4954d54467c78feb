// 自信なし and 解き直し in the exam window: what the student marks, what a 解き直し opens and
// locks, what its clock runs for, and what Score makes of the whole sheet.
#include "AnswerKey.h"
#include "testing/ExamWindow.h"

#include "Retake.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace varn;
using namespace varn::testing;

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(varn::RetakeKind)
Q_DECLARE_METATYPE(varn::ExamTime)

namespace {

const KeyRow &row(int slot)
{
    return answerKey[std::size_t(slot - 1)];
}

// A box of the slot's panel that is not its answer.
int wrongBox(int slot)
{
    return row(slot).correctChoice == 1 ? 2 : 1;
}

QList<int> slotsWhere(const std::function<bool(int)> &holds)
{
    QList<int> slots;
    for (int n = 1; n <= 36; ++n) {
        if (holds(n))
            slots << n;
    }
    return slots;
}

} // namespace

class TestRetake : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void retakes_data();
    void retakes();
    void unsureIsMarkedOnItsTab();
    void unsureStandsBesideTheFrame();
    void aSheetItCannotRetakeIsTold_data();
    void aSheetItCannotRetakeIsTold();
};

void TestRetake::retakes_data()
{
    QTest::addColumn<RetakeKind>("kind");
    QTest::addColumn<QList<int>>("wrong");  // answered wrong when sat, the rest right
    QTest::addColumn<QList<int>>("unsure"); // marked 自信なし when sat
    QTest::addColumn<ExamTime>("chosen");
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<QList<int>>("fixed"); // answered rightly in the 解き直し
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("clock"); // shown at Start

    const QList<int> nine{2, 5, 9, 12, 15, 20, 25, 30, 36};
    // 9, 12, 15, 20, 25, 30 and 36 still wrong: 2 + 3 + 3 + 3 + 3 + 2 + 3 points lost.
    QTest::newRow("the wrong ones, 60 minutes")
        << RetakeKind::Wrong << nine << QList<int>{1, 3} << ExamTime(60) << nine << QList<int>{2, 5}
        << 81 << "0:15";
    // Every open slot left blank: the nine wrong ones and slots 1 and 3, 31 points.
    QTest::newRow("wrong and unsure, untimed")
        << RetakeKind::WrongAndUnsure << nine << QList<int>{1, 3} << ExamTime()
        << QList<int>{1, 2, 3, 5, 9, 12, 15, 20, 25, 30, 36} << QList<int>{} << 69 << "";
    QTest::newRow("one right but unsure, 78 minutes")
        << RetakeKind::WrongAndUnsure << QList<int>{} << QList<int>{4} << ExamTime(78)
        << QList<int>{4} << QList<int>{4} << 100 << "0:03";
}

void TestRetake::retakes()
{
    QFETCH(RetakeKind, kind);
    QFETCH(QList<int>, wrong);
    QFETCH(QList<int>, unsure);
    QFETCH(ExamTime, chosen);
    QFETCH(QList<int>, open);
    QFETCH(QList<int>, fixed);
    QFETCH(int, total);
    QFETCH(QString, clock);

    ExamWindow w;
    w.form->attempt().setTimeChoice(chosen);
    w.press(w.form->cmdスタート);
    for (int n = 1; n <= 36; ++n) {
        w.click(n, wrong.contains(n) ? wrongBox(n) : row(n).correctChoice);
        if (unsure.contains(n))
            QTest::mouseClick(w.form->chk自信なし.item(n), Qt::LeftButton, {},
                              QPoint(6, w.form->chk自信なし.item(n)->height() / 2));
    }
    w.press(w.form->cmd得点);
    const ScoredSheet sat = *w.form->attempt().lastMarking();
    QCOMPARE(
        sat.marking.total, 100 - [&] {
            int lost = 0;
            for (int n : wrong)
                lost += row(n).points;
            return lost;
        }());

    // A locked slot's tab as it looked before (neither window's current tab).
    const int lockedTab = slotsWhere([&](int n) { return !open.contains(n); }).value(1) - 1;
    const QImage unlocked = w.form->SSTab1->grab(w.form->SSTab1->tabRect(lockedTab)).toImage();
    const QRect place = w.form->geometry();
    w.program->startRetake(kind, sat, QStringLiteral("sat"));
    FrmVarn *f = w.program->examWindow();
    QVERIFY(f && f != w.form);
    w.form = f;
    QCOMPARE(f->geometry(), place);
    QCOMPARE(f->windowTitle(), QStringLiteral("問題 （Varn） — 解き直し（%1問）").arg(open.size()));
    QStringList openTabs;
    for (int n : open)
        openTabs << f->SSTab1->tabCaption(n - 1);
    QCOMPARE(f->SSTab1->accessibleDescription(),
             QStringLiteral("解き直し（%1問）：%2").arg(open.size()).arg(openTabs.join("、")));

    // Start keeps the locked slots' ticks; no mark shows before Score.
    w.press(f->cmdスタート);
    QCOMPARE(f->lbl秒->caption(), clock);
    QCOMPARE(w.visibleMarks(), QList<int>{});
    for (int n = 1; n <= 36; ++n) {
        const bool isOpen = open.contains(n);
        const QList<int> earlier = isOpen ? QList<int>{} : QList<int>{row(n).correctChoice};
        QCOMPARE(f->attempt().tickedBoxes(n), earlier);
        CheckBox *box = f->chkVarn(n).item(1);
        QCOMPARE(box->isEnabled(), isOpen);
        QCOMPARE(box->isChecked(), earlier.contains(1));
        QCOMPARE(f->chk自信なし.item(n)->isEnabled(), isOpen);
        QCOMPARE(f->chk自信なし.item(n)->isChecked(), false);
        QCOMPARE(box->accessibleDescription(),
                 isOpen ? QStringLiteral("解答番号 %1").arg(n)
                        : QStringLiteral("解答番号 %1、解き直しの対象外").arg(n));
        QCOMPARE(f->SSTab1->tabDescription(n - 1),
                 isOpen ? QString() : QStringLiteral("解き直しの対象外"));
        QCOMPARE(f->SSTab1->isTabDimmed(n - 1), !isOpen);
    }
    // Its caption is greyed by sight: its darkest ink is well lighter than before.
    const auto darkest = [](const QImage &image) {
        int gray = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                gray = std::min(gray, qGray(image.pixel(x, y)));
        }
        return gray;
    };
    QVERIFY(darkest(f->SSTab1->grab(f->SSTab1->tabRect(lockedTab)).toImage()) >
            darkest(unlocked) + 64);

    for (int n : fixed)
        w.click(n, row(n).correctChoice);
    // A locked box refuses a click.
    w.click(1, 4);
    QCOMPARE(f->attempt().tickedBoxes(1), open.contains(1) ? QList<int>{4} : QList<int>{1});

    w.press(f->cmd得点);
    QCOMPARE(f->lbl得点->caption(), QString::number(total));
    QCOMPARE(w.visibleMarks(),
             slotsWhere([&](int n) { return !open.contains(n) || fixed.contains(n); }));
    const ScoredSheet &marked = *f->attempt().lastMarking();
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(bool(marked.open[std::size_t(n - 1)]), open.contains(n));
    QCOMPARE(f->attempt().retake()->fromKey, QStringLiteral("sat"));
    QVERIFY(w.errors().isEmpty());
}

void TestRetake::unsureIsMarkedOnItsTab()
{
    ExamWindow w;
    FrmVarn *f = w.form;
    TabbedDialog *sheet = f->SSTab1;
    w.click(3, row(3).correctChoice);
    // Alt+U on the page shown ticks its 自信なし.
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(f->attempt().isUnsure(3)); // its access key clicks it after a moment
    QVERIFY(f->chk自信なし.item(3)->isChecked());
    QCOMPARE(f->chk自信なし.item(3)->property("Index").toInt(), 3);
    QVERIFY(sheet->isTabFlagged(2));
    QCOMPARE(sheet->tabCaption(2), QStringLiteral("1-問3"));
    QCOMPARE(sheet->tabDescription(2), QStringLiteral("自信なし"));
    QVERIFY(!sheet->isTabFlagged(3));

    // The tab is marked where the page has not been made, and shows the mark by sight.
    const QImage before = sheet->grab(sheet->tabRect(20)).toImage();
    f->attempt().setUnsure(21, true);
    QVERIFY(sheet->isTabFlagged(20));
    QVERIFY(sheet->grab(sheet->tabRect(20)).toImage() != before);

    // Score tells the right answer with it.
    w.press(f->cmd得点);
    QCOMPARE(sheet->tabDescription(2), QStringLiteral("正解、自信なし"));
    QCOMPARE(f->attempt().lastMarking()->unsure[2], true);

    // Start clears every 自信なし.
    w.press(f->cmdスタート);
    QVERIFY(!f->chk自信なし.item(3)->isChecked());
    QVERIFY(!sheet->isTabFlagged(2));
    QVERIFY(!sheet->isTabFlagged(20));
    QCOMPARE(sheet->tabDescription(2), QString());
    QVERIFY(w.errors().isEmpty());
}

void TestRetake::unsureStandsBesideTheFrame()
{
    ExamWindow w;
    FrmVarn *f = w.form;
    TabbedDialog *sheet = f->SSTab1;
    for (int n = 1; n <= 36; ++n) {
        sheet->setCurrentIndex(n - 1);
        CheckBox *unsure = f->chk自信なし.item(n);
        QVERIFY(unsure->isVisible());
        QCOMPARE(unsure->text(), QStringLiteral("自信\nなし(&U)"));
        const QRect at = unsure->geometry();
        const QRect frame(f->frame(n)->mapTo(sheet, QPoint()), f->frame(n)->size());
        const QWidget *markBox = f->pctマル.item(n);
        const QRect mark(markBox->mapTo(sheet, QPoint()), markBox->size());
        QVERIFY2(sheet->page(n - 1)->geometry().contains(at), "on the page's area");
        QVERIFY2(!at.intersects(frame), "beside the frame");
        QVERIFY2(!at.intersects(mark), "clear of the mark");
        // The caption is whole.
        QVERIFY(unsure->sizeHint().width() <= at.width());
        QVERIFY(unsure->sizeHint().height() <= at.height());
        // Only the page shown has its box.
        if (n > 1)
            QVERIFY(!f->chk自信なし.item(n - 1)->isVisible());
    }
}

void TestRetake::aSheetItCannotRetakeIsTold_data()
{
    QTest::addColumn<RetakeKind>("kind");
    QTest::addColumn<int>("extraBox");    // a box ticked on slot 36's panel besides its answer
    QTest::addColumn<bool>("otherPaper"); // the sheet names a paper of another key
    QTest::addColumn<QString>("told");

    const QString notThisPaper = u"この記録は表示中の問題のものではないため、解き直せません。"_s;
    QTest::newRow("nothing wrong")
        << RetakeKind::Wrong << 0 << false << "間違えた問題はありません。";
    QTest::newRow("nothing wrong or unsure")
        << RetakeKind::WrongAndUnsure << 0 << false << "間違えた問題も自信なしの問題もありません。";
    // Slot 36's panel has four boxes: a sheet with a fifth is not this paper's.
    QTest::newRow("a box the panel lacks") << RetakeKind::Wrong << 5 << false << notThisPaper;
    // Of the same size, but marked against another key, as an earlier version of the paper.
    QTest::newRow("another key's sheet") << RetakeKind::Wrong << 0 << true << notThisPaper;
}

void TestRetake::aSheetItCannotRetakeIsTold()
{
    QFETCH(RetakeKind, kind);
    QFETCH(int, extraBox);
    QFETCH(bool, otherPaper);
    QFETCH(QString, told);

    ExamWindow w;
    for (int n = 1; n <= 36; ++n)
        w.form->attempt().setTicked(n, row(n).correctChoice, n != 1 || !otherPaper);
    ScoredSheet sat = w.form->attempt().score();
    if (extraBox)
        sat.ticked[35] << extraBox;
    if (otherPaper) {
        PaperOutline earlier = *sat.paper;
        earlier.identity = u"0123456789abcdef"_s;
        sat.paper = std::make_shared<const PaperOutline>(earlier);
    }
    FrmVarn *before = w.program->examWindow();
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    w.program->startRetake(kind, sat, {});
    QCOMPARE(shown, told);
    QCOMPARE(w.program->examWindow(), before);
    QVERIFY(!before->attempt().retake());
}

QTEST_MAIN(TestRetake)
#include "test_retake.moc"
