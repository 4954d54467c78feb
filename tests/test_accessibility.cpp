// The exam by keyboard alone and through the accessibility interfaces a screen reader uses.
// Runs under tests/accessibility-session.sh: Qt sends accessibility events only where a platform
// bridge is active, which the offscreen platform never is.
#include "testing/ExamWindow.h"

#include "Announcement.h"
#include "DocumentView.h"
#include "accessibility/Accessibility.h"
#include "accessibility/Announcer.h"
#include "accessibility/DocumentAccessible.h"
#include "accessibility/PictureAccessible.h"
#include "accessibility/StatusAccessible.h"
#include "accessibility/TabPageAccessible.h"
#include "accessibility/TabbedDialogAccessible.h"

#include "Retake.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>

using namespace varn;
using namespace varn::testing;

namespace {

// The answer sheet's page captions, slot 1 to 36.
const QStringList sheetCaptions{
    "1-問1", "1-問2", "1-問3",    "1-問4",    "1-問5",    "1-問6",    "1-問7",    "2-問1", "2-問2",
    "2-問3", "2-問4", "2-問5",    "2-問6",    "2-問7",    "3-問1-15", "3-問1-16", "3-問2", "3-問3",
    "3-問4", "3-問5", "3-問6",    "4-問1-22", "4-問1-23", "4-問2",    "4-問3",    "4-問4", "4-問5",
    "4-問6", "5-問1", "5-問2-30", "5-問2-31", "5-問3",    "5-問4",    "5-問5",    "5-問6", "5-問7"};

// The question paper's page captions, page 0 to 21.
const QStringList paperCaptions{"問題",   "図１",     "図２",   "図３",   "図４",   "図５",
                                "図６",   "図７",     "図８",   "図９",   "図１０", "写真１",
                                "図１１", "図１２",   "図１３", "図１４", "図１５", "図１６",
                                "図１７", "図18,表5", "表６",   "図１９"};

struct Event {
    QObject *object;
    QAccessible::Event type;
    int child;
    QString told; // the message of a notification that showed
};

QList<Event> &events()
{
    static QList<Event> recorded;
    return recorded;
}

void record(QAccessibleEvent *event)
{
    QString told;
    if (QAccessibleInterface *iface = event->accessibleInterface();
        event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        told = iface->text(QAccessible::Name);
    events() << Event{event->object(), event->type(), event->child(), told};
}

// The messages told so far, in order.
QStringList told()
{
    QStringList messages;
    for (const Event &e : std::as_const(events())) {
        if (!e.told.isEmpty())
            messages << e.told;
    }
    return messages;
}

// Waits for a message to be told; they go out a moment after what caused them.
bool waitToBeTold(const QString &message)
{
    return QTest::qWaitFor([&] { return told().contains(message); }, 3000);
}

bool sawEvent(QObject *object, QAccessible::Event type, int child = -1)
{
    return std::any_of(events().cbegin(), events().cend(), [&](const Event &e) {
        return e.object == object && e.type == type && e.child == child;
    });
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// One key as the student presses it: to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, key, modifiers);
}

// Presses Tab until the focus is on the target; a full turn of the window is at most 60 stops.
void tabTo(const QWidget *target)
{
    for (int i = 0; i < 60 && focused() != target; ++i) {
        press(Qt::Key_Tab);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(focused() == target,
             qPrintable(QStringLiteral("Tab never reached %1").arg(target->objectName())));
}

// The accessible objects under an interface, depth first, in the order a reader walks them.
void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            walk(child, visit);
    }
}

// Where a reader finds the focus: down the focus children from the window.
QAccessibleInterface *focusedAccessible(QAccessibleInterface *window)
{
    QAccessibleInterface *focus = window->focusChild();
    while (focus) {
        QAccessibleInterface *inner = focus->focusChild();
        if (!inner || inner == focus)
            break;
        focus = inner;
    }
    return focus;
}

// Where a whole block of the plain text reads `block`, first or last.
int blockOffset(const QString &all, const QString &block, bool last = false)
{
    int at = last ? static_cast<int>(all.size()) : -1;
    for (;;) {
        at = static_cast<int>(last ? all.lastIndexOf(block, at - 1) : all.indexOf(block, at + 1));
        if (at < 0)
            return -1;
        const qsizetype end = at + block.size();
        if ((at == 0 || all[at - 1] == u'\n') && (end == all.size() || all[end] == u'\n'))
            return at;
    }
}

QString readSource(const QString &relativePath)
{
    QFile file(QStringLiteral(VARN_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Opens the window with the program's question document and waits until it is laid out.
struct LoadedExamWindow : ExamWindow {
    LoadedExamWindow()
    {
        QApplication::setActiveWindow(form);
        [this] {
            QVERIFY(QTest::qWaitForWindowActive(form));
            QVERIFY(QTest::qWaitFor([this] { return !form->Scriptlet1->toPlainText().isEmpty(); }));
        }();
    }
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { events().clear(); }
    void focusWalksThePaperThenTheSheet();
    void everyPageByKeyboard();
    void documentScrollsByKeyboard();
    void documentIsReadAsHeadingsAndParagraphs();
    void documentTextInterface();
    void scoreIsToldWithoutSightOrColour_data();
    void scoreIsToldWithoutSightOrColour();
    void figuresHaveCaptionAndTextAlternative_data();
    void figuresHaveCaptionAndTextAlternative();
    void textAlternativeIsTheDescription();
    void wholeAttemptByKeyboard();
    void tabsAreFocusedAndHoldTheirPages();
    void unsureAndRetakeAreTold();
    void changesAreToldWhereverTheFocusIs();
    void documentCaretAndHeadings();
    void firstScoreSendsNoFlood();
    void timeLeftToldAtAFewTimes();
    void interfaceForEachControl_data();
    void interfaceForEachControl();
    void announcementsCloseTogetherAreOne_data();
    void announcementsCloseTogetherAreOne();
    void aStreamOfAnnouncementsIsStillTold();
    void announcementIsAChildOfItsWindow();
};

void TestAccessibility::initTestCase()
{
    installAccessibleInterfaces(); // for the controls made here without a program
    QAccessible::installUpdateHandler(record);
    // The bridge comes up once the accessibility bus has answered.
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000),
             "accessibility is not active: run this test through tests/accessibility-session.sh");
}

void TestAccessibility::focusWalksThePaperThenTheSheet()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    QCOMPARE(focused(), f->cmdスタート);
    // One full turn of Tab: the question text sits inside the paper as the boxes sit inside the
    // sheet, 自信なし after the page's boxes, and nothing else takes the focus.
    const QList<QWidget *> turn{f->cmdスタート,         f->stbVarn,
                                f->Scriptlet1,          f->cmd得点,
                                f->cmd合格率,           f->SSTab1,
                                f->chkVarn(1).item(1),  f->chkVarn(1).item(2),
                                f->chkVarn(1).item(3),  f->chkVarn(1).item(4),
                                f->chk自信なし.item(1), f->cmdスタート};
    QList<QWidget *> walked{focused()};
    while (walked.size() < turn.size()) {
        press(Qt::Key_Tab);
        walked << focused();
    }
    QCOMPARE(walked, turn);
    // With a figure shown the question text is out of the way and the figure takes its place;
    // Shift+Tab walks back.
    press(Qt::Key_Tab);
    press(Qt::Key_End);
    QCOMPARE(accessible(f->stbVarn)->child(21)->state().selected, true);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), f->picture(24));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), f->cmd得点);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), f->picture(24));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), f->stbVarn);
}

void TestAccessibility::everyPageByKeyboard()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;

    // The paper: Right walks every page, and each figure's box is on the page then shown.
    tabTo(f->stbVarn);
    QAccessibleInterface *paper = accessible(f->stbVarn);
    for (int page = 1; page <= 21; ++page) {
        press(Qt::Key_Right);
        QAccessibleInterface *tab = paper->child(page);
        QCOMPARE(tab->text(QAccessible::Name), paperCaptions[page]);
        QVERIFY(tab->state().selected && tab->state().focused);
        QAccessibleInterface *figure = nullptr;
        walk(paper, [&](QAccessibleInterface *iface) {
            if (iface->role() == QAccessible::Graphic && !iface->state().invisible)
                figure = iface;
        });
        QVERIFY2(figure, "no figure shown");
        QCOMPARE(figure->text(QAccessible::Name), paperCaptions[page]);
    }
    press(Qt::Key_Home);
    QVERIFY(paper->child(0)->state().selected);

    // The sheet: on every page Tab reaches its first box, Space ticks and unticks it, and
    // Ctrl+Tab goes on to the next page.
    tabTo(f->SSTab1);
    QAccessibleInterface *sheet = accessible(f->SSTab1);
    for (int slot = 1; slot <= 36; ++slot) {
        QAccessibleInterface *tab = sheet->child(slot - 1);
        QCOMPARE(tab->text(QAccessible::Name), sheetCaptions[slot - 1]);
        QVERIFY(tab->state().selected);
        press(Qt::Key_Tab);
        QAccessibleInterface *box = accessible(focused());
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("①"));
        QCOMPARE(box->text(QAccessible::Description), QStringLiteral("解答番号 %1").arg(slot));
        press(Qt::Key_Space);
        QVERIFY(box->state().checked);
        press(Qt::Key_Space);
        QVERIFY(!box->state().checked);
        press(Qt::Key_Tab, Qt::ControlModifier);
    }
    // Ctrl+Tab from the last page comes round to the first.
    QVERIFY(sheet->child(0)->state().selected);
    QVERIFY(w.errors().isEmpty());
}

void TestAccessibility::documentScrollsByKeyboard()
{
    LoadedExamWindow w;
    tabTo(w.form->Scriptlet1);
    QAccessibleInterface *doc = accessible(w.form->Scriptlet1);
    QVERIFY(doc->state().focused);
    const QScrollBar *bar = w.form->Scriptlet1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    press(Qt::Key_PageDown);
    const int afterPage = bar->value();
    QVERIFY(afterPage > 0);
    press(Qt::Key_Down);
    QVERIFY(bar->value() >= afterPage);
    press(Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    press(Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    press(Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // Ctrl+Tab turns the paper's page from inside the text.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(accessible(w.form->stbVarn)->child(1)->state().selected);
}

// The headings a reader should find, level and text, in the order of the document itself.
QList<QPair<int, QString>> sourceHeadings()
{
    const QString source = readSource(QStringLiteral("content/00Varn.tx"));
    QList<QPair<int, QString>> headings;
    const QRegularExpression heading(QStringLiteral("<h([1-6])[^>]*>(.*?)</h\\1>"));
    for (const QRegularExpressionMatch &m : heading.globalMatch(source)) {
        QString text = m.captured(2);
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Shown as laid out: runs of white space, ideographic spaces among them, are one space.
        headings << qMakePair(m.captured(1).toInt(), text.simplified());
    }
    return headings;
}

void TestAccessibility::documentIsReadAsHeadingsAndParagraphs()
{
    const QList<QPair<int, QString>> expected = sourceHeadings();
    QVERIFY(expected.size() >= 6); // the title and a heading for each section at least

    LoadedExamWindow w;
    QAccessibleInterface *doc = accessible(w.form->Scriptlet1);
    QCOMPARE(doc->role(), QAccessible::Document);
    QVERIFY(doc->state().readOnly && !doc->state().editable && doc->state().multiLine);
    QCOMPARE(doc->text(QAccessible::Name), QStringLiteral("地理 模擬試験"));
    QAccessibleTextInterface *text = doc->textInterface();
    QVERIFY(text);

    QList<QPair<int, QString>> headings;
    int paragraphs = 0;
    int lastTop = std::numeric_limits<int>::min();
    for (int i = 0; i < doc->childCount(); ++i) {
        QAccessibleInterface *child = doc->child(i);
        QCOMPARE(doc->indexOfChild(child), i);
        if (child->role() != QAccessible::Heading && child->role() != QAccessible::Paragraph)
            continue; // the view's own viewport and scroll bars follow the text
        QCOMPARE(child->parent()->object(), w.form->Scriptlet1);
        QVERIFY(!child->text(QAccessible::Name).trimmed().isEmpty());
        QVERIFY2(child->rect().top() >= lastTop, "children out of reading order");
        lastTop = child->rect().top();
        if (child->role() == QAccessible::Paragraph) {
            ++paragraphs;
            continue;
        }
        // The level is among the text attributes of the heading's own text.
        const QString name = child->text(QAccessible::Name);
        const int at = blockOffset(text->text(0, text->characterCount()), name);
        QVERIFY(at >= 0);
        int start = 0;
        int end = 0;
        const QString attributes = text->attributes(at, &start, &end);
        const QRegularExpression level(QStringLiteral("heading-level:(\\d);"));
        QVERIFY2(level.match(attributes).hasMatch(), qPrintable(attributes));
        headings << qMakePair(level.match(attributes).captured(1).toInt(), name.simplified());
    }
    QCOMPARE(headings, expected);
    QVERIFY(paragraphs > 200);
    // An ordinary paragraph's text has no heading level.
    QAccessibleInterface *paragraph = nullptr;
    for (int i = 0; i < doc->childCount() && !paragraph; ++i) {
        if (doc->child(i)->role() == QAccessible::Paragraph)
            paragraph = doc->child(i);
    }
    const int paragraphAt =
        blockOffset(text->text(0, text->characterCount()), paragraph->text(QAccessible::Name));
    QVERIFY(paragraphAt > 0);
    int start = 0;
    int end = 0;
    QVERIFY(!text->attributes(paragraphAt, &start, &end).contains(QStringLiteral("heading")));

    // A heading far down starts out of view; scrolling to it brings it in, caret unmoved.
    QList<QAccessibleInterface *> headingChildren;
    for (int i = 0; i < doc->childCount(); ++i) {
        if (doc->child(i)->role() == QAccessible::Heading)
            headingChildren << doc->child(i);
    }
    QVERIFY(!headingChildren.isEmpty());
    QAccessibleInterface *last = headingChildren.last();
    QVERIFY(last->state().offscreen);
    const int at =
        blockOffset(text->text(0, text->characterCount()), last->text(QAccessible::Name), true);
    QVERIFY(at > 0);
    text->scrollToSubstring(at, at + 2);
    QVERIFY(!last->state().offscreen);
    QCOMPARE(text->cursorPosition(), 0);
}

void TestAccessibility::documentTextInterface()
{
    LoadedExamWindow w;
    QAccessibleInterface *doc = accessible(w.form->Scriptlet1);
    QAccessibleTextInterface *text = doc->textInterface();
    const QString all = text->text(0, text->characterCount());
    QCOMPARE(all, w.form->Scriptlet1->toPlainText());
    QVERIFY(all.contains(QStringLiteral("解答番号")));
    QCOMPARE(text->text(-5, 4), all.left(4));
    QCOMPARE(text->text(5, 2), QString());

    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(2, QAccessible::ParagraphBoundary, &start, &end).trimmed(),
             doc->child(0)->text(QAccessible::Name));
    QCOMPARE(start, 0);
    // A long paragraph wraps: its first line is a proper part of it, the next line follows on.
    int note = -1;
    for (int i = 0; i < doc->childCount() && note < 0; ++i) {
        if (doc->child(i)->role() == QAccessible::Paragraph &&
            doc->child(i)->text(QAccessible::Name).size() > 100)
            note = blockOffset(all, doc->child(i)->text(QAccessible::Name));
    }
    QVERIFY(note > 0);
    const QString line = text->textAtOffset(note, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, note);
    QVERIFY(!line.isEmpty() && line.size() < 100 && !line.contains(u'\n'));
    int nextStart = -1;
    int nextEnd = -1;
    const QString next =
        text->textAfterOffset(note, QAccessible::LineBoundary, &nextStart, &nextEnd);
    QCOMPARE(nextStart, end);
    QVERIFY(!next.isEmpty());
    QCOMPARE(text->textBeforeOffset(nextStart, QAccessible::LineBoundary, &start, &end), line);
    QCOMPARE(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), QString());

    // Where a character is drawn and which character is drawn there agree.
    text->scrollToSubstring(note, note + 1);
    const QRect r = text->characterRect(note);
    QVERIFY(r.width() > 0 && r.height() > 0);
    QCOMPARE(text->offsetAtPoint(QPoint(r.left() + r.width() / 4, r.center().y())), note);
    QCOMPARE(text->offsetAtPoint(QPoint(-1000, -1000)), -1);

    // Selecting through the interface selects in the view; nothing can be typed.
    text->setSelection(0, note, note + 3);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(qMakePair(start, end), qMakePair(note, note + 3));
    QCOMPARE(w.form->Scriptlet1->textCursor().selectedText(), all.mid(note, 3));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QVERIFY(!accessible(w.form->Scriptlet1)->editableTextInterface());
}

using Ticks = QList<QPair<int, int>>; // (slot, box)

void TestAccessibility::scoreIsToldWithoutSightOrColour_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QList<int>>("right");

    QTest::newRow("nothing ticked") << Ticks{} << "0" << QList<int>{};
    QTest::newRow("slot 1 right") << Ticks{{1, 1}} << "3" << QList<int>{1};
    QTest::newRow("slot 1 two boxes") << Ticks{{1, 1}, {1, 3}} << "0" << QList<int>{};
    QTest::newRow("slots 1, 2, 3 right, 36 wrong")
        << Ticks{{1, 1}, {2, 4}, {3, 3}, {36, 1}} << "9" << QList<int>{1, 2, 3};
}

void TestAccessibility::scoreIsToldWithoutSightOrColour()
{
    QFETCH(Ticks, ticks);
    QFETCH(QString, total);
    QFETCH(QList<int>, right);
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    for (const auto &[slot, box] : ticks) {
        f->SSTab1->setCurrentIndex(slot - 1);
        f->chkVarn(slot).item(box)->setFocus();
        press(Qt::Key_Space);
    }
    tabTo(f->cmd得点);
    events().clear();
    press(Qt::Key_Space);

    QAccessibleInterface *score = accessible(f->lbl得点);
    QCOMPARE(score->text(QAccessible::Name), total);
    QCOMPARE(score->text(QAccessible::Description), QStringLiteral("得点"));
    QVERIFY(sawEvent(f->lbl得点, QAccessible::NameChanged));

    // Every answer page's tab tells whether its slot was scored, and says so when it changes.
    QAccessibleInterface *sheet = accessible(f->SSTab1);
    for (int slot = 1; slot <= 36; ++slot) {
        const bool scored = right.contains(slot);
        QCOMPARE(sheet->child(slot - 1)->text(QAccessible::Description),
                 scored ? QStringLiteral("正解") : QString());
        QCOMPARE(sawEvent(f->SSTab1, QAccessible::DescriptionChanged, slot - 1), scored);
    }
    // The mark itself, on its shown page, is a graphic named for what it means.
    for (int slot : right) {
        f->SSTab1->setCurrentIndex(slot - 1);
        QAccessibleInterface *mark = accessible(f->pctマル.item(slot));
        QCOMPARE(mark->role(), QAccessible::Graphic);
        QVERIFY(!mark->state().invisible);
        QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("解答番号 %1 正解").arg(slot));
    }

    // Start clears the total and every tab's verdict, again with events.
    events().clear();
    tabTo(f->cmdスタート);
    press(Qt::Key_Space);
    QCOMPARE(score->text(QAccessible::Name), QString());
    QVERIFY(sawEvent(f->lbl得点, QAccessible::NameChanged));
    for (int slot = 1; slot <= 36; ++slot) {
        QCOMPARE(sheet->child(slot - 1)->text(QAccessible::Description), QString());
        QCOMPARE(sawEvent(f->SSTab1, QAccessible::DescriptionChanged, slot - 1),
                 right.contains(slot));
    }
}

void TestAccessibility::figuresHaveCaptionAndTextAlternative_data()
{
    QTest::addColumn<int>("page");
    for (int page = 1; page <= 21; ++page)
        QTest::addRow("page %02d %s", page, qPrintable(paperCaptions[page])) << page;
}

void TestAccessibility::figuresHaveCaptionAndTextAlternative()
{
    QFETCH(int, page);
    const QString path = QStringLiteral("content/figures/page%1.txt").arg(page, 2, 10, QChar(u'0'));
    const QString alternative = readSource(path).trimmed();
    QVERIFY2(!alternative.isEmpty(), qPrintable(path + QStringLiteral(" is missing or empty")));

    LoadedExamWindow w;
    QAccessibleInterface *paper = accessible(w.form->stbVarn);
    QAccessibleInterface *figure = nullptr;
    walk(paper, [&](QAccessibleInterface *iface) {
        if (iface->role() == QAccessible::Graphic &&
            w.form->stbVarn->page(page)->isAncestorOf(qobject_cast<QWidget *>(iface->object())))
            figure = iface;
    });
    QVERIFY(figure);
    QCOMPARE(figure->text(QAccessible::Name), paperCaptions[page]);
    QCOMPARE(figure->text(QAccessible::Description), alternative);
    QCOMPARE(figure->imageInterface()->imageDescription(), alternative);
}

void TestAccessibility::textAlternativeIsTheDescription()
{
    PictureBox box;
    box.setAccessibleName(QStringLiteral("図３"));
    // As a figure's text file holds it, with its line breaks around.
    box.setTextAlternative(QStringLiteral("\n  緯度帯別の年降水量と年蒸発量のグラフ。\n"));
    QAccessibleInterface *iface = accessible(&box);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("図３"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("緯度帯別の年降水量と年蒸発量のグラフ。"));
    // A description set on the box itself comes first.
    box.setAccessibleDescription(QStringLiteral("説明"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("説明"));

    // A box given no text alternative has an empty description, not an error.
    PictureBox missing;
    QCOMPARE(accessible(&missing)->text(QAccessible::Description), QString());
    QCOMPARE(accessible(&missing)->imageInterface()->imageDescription(), QString());
}

void TestAccessibility::wholeAttemptByKeyboard()
{
    LoadedExamWindow w;
    QAccessibleInterface *app = accessible(qApp);
    QAccessibleInterface *exam = accessible(w.form);
    auto focusName = [&] {
        QAccessibleInterface *f = focusedAccessible(exam);
        return f ? f->text(QAccessible::Name) : QString();
    };
    auto findIn = [](QAccessibleInterface *root, QAccessible::Role role, const QString &name) {
        QAccessibleInterface *found = nullptr;
        walk(root, [&](QAccessibleInterface *iface) {
            if (!found && iface->role() == role && iface->text(QAccessible::Name) == name)
                found = iface;
        });
        return found;
    };
    auto tabToNamed = [&](const QString &name) {
        for (int i = 0; i < 60 && focusName() != name; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), name);
    };

    // Start: the focus is on it when the window opens.
    QCOMPARE(focusName(), QStringLiteral("スタート"));
    press(Qt::Key_Space);
    QAccessibleInterface *start = findIn(exam, QAccessible::Button, QStringLiteral("スタート"));
    QVERIFY(start->state().disabled);

    // The answer sheet: one right answer on each of the first three pages.
    tabToNamed(QStringLiteral("1-問1"));
    press(Qt::Key_Tab); // ①
    QCOMPARE(focusName(), QStringLiteral("①"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusName(), QStringLiteral("1-問2"));
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab); // ④
    QCOMPARE(focusName(), QStringLiteral("④"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusName(), QStringLiteral("1-問3"));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab); // ③
    QCOMPARE(focusName(), QStringLiteral("③"));
    press(Qt::Key_Space);
    QVERIFY(focusedAccessible(exam)->state().checked);

    // Score.
    tabToNamed(QStringLiteral("得　点"));
    press(Qt::Key_Space);
    QAccessibleInterface *score = nullptr;
    walk(exam, [&](QAccessibleInterface *iface) {
        if (iface->role() == QAccessible::StaticText &&
            iface->text(QAccessible::Description) == QStringLiteral("得点"))
            score = iface;
    });
    QVERIFY(score);
    QCOMPARE(score->text(QAccessible::Name), QStringLiteral("9"));
    QVERIFY(sawEvent(score->object(), QAccessible::NameChanged));
    QList<QString> right;
    QAccessibleInterface *sheet =
        findIn(exam, QAccessible::PageTab, QStringLiteral("1-問1"))->parent();
    for (int i = 0; i < sheet->childCount(); ++i) {
        QAccessibleInterface *tab = sheet->child(i);
        if (tab->role() == QAccessible::PageTab &&
            tab->text(QAccessible::Description) == QStringLiteral("正解"))
            right << tab->text(QAccessible::Name);
    }
    QCOMPARE(right, (QList<QString>{"1-問1", "1-問2", "1-問3"}));

    // Pass-rate opens the window of the band, which a reader finds among the program's windows.
    tabToNamed(QStringLiteral("合格率"));
    press(Qt::Key_Space);
    QAccessibleInterface *passLine = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        for (int i = 0; i < app->childCount(); ++i) {
            QAccessibleInterface *window = app->child(i);
            if (window->object() &&
                window->object()->objectName() == QStringLiteral("frm合格ライン5") &&
                window->state().active)
                passLine = window;
        }
        return passLine != nullptr;
    }));
    QCOMPARE(passLine->text(QAccessible::Name), QStringLiteral("合格ライン"));
    QVERIFY(findIn(passLine, QAccessible::StaticText, QStringLiteral(" 合格率 ０％")));
    QVERIFY(findIn(passLine, QAccessible::StaticText,
                   QStringLiteral(" 神頼みは通じません。 来年の進学はあきらめましょう。")));
    // Its document has the focus, and the keyboard scrolls it.
    QAccessibleInterface *document = focusedAccessible(passLine);
    QVERIFY(document && document->textInterface());
    QVERIFY(document->state().readOnly);
    QVERIFY(document->textInterface()->characterCount() > 0);
    const QScrollBar *bar = static_cast<QTextEdit *>(document->object())->verticalScrollBar();
    press(Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QVERIFY(w.errors().isEmpty());
}

void TestAccessibility::unsureAndRetakeAreTold()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    // Slot 2 right, the rest blank; slot 2 then marked 自信なし by keys, from its last box.
    f->SSTab1->setCurrentIndex(1);
    tabTo(f->chkVarn(2).item(4));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), f->chk自信なし.item(2));
    QAccessibleInterface *unsure = accessible(focused());
    QCOMPARE(unsure->role(), QAccessible::CheckBox);
    QCOMPARE(unsure->text(QAccessible::Name), QStringLiteral("自信なし"));
    QCOMPARE(unsure->text(QAccessible::Description), QStringLiteral("解答番号 2"));
    press(Qt::Key_Space);
    QVERIFY(unsure->state().checked);
    QVERIFY(f->attempt().isUnsure(2));
    // It stands on its page, under the slot's tab, which tells it.
    QAccessibleInterface *sheet = accessible(f->SSTab1);
    QAccessibleInterface *page = sheet->child(1)->child(0);
    QCOMPARE(unsure->parent(), page);
    QCOMPARE(page->child(page->indexOfChild(unsure)), unsure);
    QCOMPARE(sheet->child(1)->text(QAccessible::Description), QStringLiteral("自信なし"));
    QVERIFY(sawEvent(f->SSTab1, QAccessible::DescriptionChanged, 1));

    // A 解き直し of the wrong ones: slot 2 is locked, and says so. The sheet and the window's
    // status name the one slot locked rather than the 35 open.
    const ScoredSheet sat = f->attempt().score();
    w.program->startRetake(RetakeKind::Wrong, sat, {});
    f = w.program->examWindow();
    sheet = accessible(f->SSTab1);
    QCOMPARE(sheet->text(QAccessible::Description),
             QStringLiteral("解き直し（35問）、対象外：1-問2"));
    QAccessibleInterface *status = accessible(f->lbl秒);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name),
             QStringLiteral("解き直し（35問）、対象外：1-問2 試験時間 1分"));
    QCOMPARE(sheet->child(1)->text(QAccessible::Description), QStringLiteral("解き直しの対象外"));
    f->SSTab1->setCurrentIndex(1);
    QAccessibleInterface *locked = accessible(f->chkVarn(2).item(4));
    QVERIFY(locked->state().disabled);
    QVERIFY(locked->state().checked);
    QCOMPARE(locked->text(QAccessible::Description),
             QStringLiteral("解答番号 2、解き直しの対象外"));
    QVERIFY(accessible(f->chk自信なし.item(2))->state().disabled);
    QVERIFY(!accessible(f->chkVarn(1).item(1))->state().disabled);
}

void TestAccessibility::tabsAreFocusedAndHoldTheirPages()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    QAccessibleInterface *paper = accessible(f->stbVarn);
    // The row is made of the tabs alone, so that a tab's place is counted among them; each tab
    // holds its page, where its figure is.
    QCOMPARE(paper->childCount(), paperCaptions.size());
    QAccessibleInterface *tab = paper->child(1);
    QCOMPARE(tab->childCount(), 1);
    QAccessibleInterface *page = tab->child(0);
    QCOMPARE(page->object(), f->stbVarn->page(1));
    QCOMPARE(page->parent(), tab);
    QCOMPARE(tab->indexOfChild(page), 0);
    QCOMPARE(accessible(f->picture(1))->parent(), page);

    // The focus is told on the tab: as the row is reached, and as it moves along.
    tabTo(f->stbVarn);
    QVERIFY(QTest::qWaitFor([&] { return sawEvent(f->stbVarn, QAccessible::Focus, 0); }));
    press(Qt::Key_Right);
    QVERIFY(sawEvent(f->stbVarn, QAccessible::Focus, 1));
    QCOMPARE(focusedAccessible(accessible(f))->text(QAccessible::Name), paperCaptions[1]);
    // The figure is the next stop, then Score.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), f->picture(1));
    QVERIFY(accessible(focused())->state().focused);
}

void TestAccessibility::changesAreToldWhereverTheFocusIs()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    // Start: the time left is told, and is the window's status, read on demand.
    press(Qt::Key_Space);
    QVERIFY(waitToBeTold(QStringLiteral("あと 0:01 分")));
    QAccessibleInterface *clock = accessible(f->lbl秒);
    QCOMPARE(clock->role(), QAccessible::StatusBar);
    QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("あと 0:01 分"));

    // Score on the sheet as it is: the total is told, and heard again with the Score button.
    tabTo(f->cmd得点);
    press(Qt::Key_Space);
    QVERIFY(waitToBeTold(QStringLiteral("得点 0 点")));
    QCOMPARE(accessible(f->cmd得点)->text(QAccessible::Description), QStringLiteral("得点 0 点"));
    // An empty clock is no status and tells nothing; Start again clears the total.
    QCOMPARE(clock->text(QAccessible::Name), QString());
    f->cmdスタート->click();
    QCOMPARE(accessible(f->cmd得点)->text(QAccessible::Description), QString());
    QVERIFY(w.errors().isEmpty());
}

void TestAccessibility::documentCaretAndHeadings()
{
    const QList<QPair<int, QString>> headings = sourceHeadings();
    QVERIFY(headings.size() >= 3);
    LoadedExamWindow w;
    DocumentView *doc = static_cast<DocumentView *>(w.form->Scriptlet1);
    tabTo(doc);
    // The arrow keys move a caret, which a screen reader follows.
    QCOMPARE(doc->textCursor().position(), 0);
    press(Qt::Key_Down);
    QVERIFY(doc->textCursor().position() > 0);
    QVERIFY(sawEvent(doc, QAccessible::TextCaretMoved));

    // H goes from heading to heading in the document's order, each told with its level; the
    // first is where the caret starts.
    press(Qt::Key_Home);
    for (int i = 1; i < 4; ++i) {
        press(Qt::Key_H);
        const auto &[level, text] = headings[i];
        QCOMPARE(doc->textCursor().block().text().simplified(), text);
        QVERIFY(waitToBeTold(QStringLiteral("%1 見出し レベル %2")
                                 .arg(doc->textCursor().block().text().trimmed())
                                 .arg(level)));
    }
    press(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(doc->textCursor().block().text().simplified(), headings[2].second);
    // Before the first heading there is none, and the caret stays.
    press(Qt::Key_Home);
    press(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(doc->textCursor().position(), 0);
    QVERIFY(waitToBeTold(QStringLiteral("前の見出しはありません")));
}

// How many events the first Score on a freshly opened window sends a screen reader, counted until
// they stop: Orca 43 drops what it should tell while more than a hundred wait. Printed, so that a
// change to how the answer sheet is made can be measured against it.
void TestAccessibility::firstScoreSendsNoFlood()
{
    LoadedExamWindow w;
    tabTo(w.form->cmd得点);
    events().clear();
    press(Qt::Key_Space);
    const qsizetype whilePressed = events().size();
    // Quiet once a second passes without an event.
    qsizetype seen = -1;
    for (int waited = 0; waited < 10000 && seen != events().size(); waited += 1000) {
        seen = events().size();
        QTest::qWait(1000);
    }
    qInfo("first Score: %lld accessibility events as it was pressed, %lld until quiet",
          static_cast<long long>(whilePressed), static_cast<long long>(events().size()));
    QCOMPARE(w.form->lbl得点->text(), QStringLiteral("0"));
    // Score reads the attempt, not the boxes: the sheet's pages are made only as they are shown,
    // and here only the first was.
    const QList<QGroupBox *> frames =
        w.form->findChildren<QGroupBox *>(QRegularExpression(QStringLiteral("^Frame\\d+$")));
    QCOMPARE(frames.size(), 1);
    // Orca begins to drop what it should say once about a hundred events wait.
    QVERIFY2(events().size() < 100, "the first Score floods the screen reader");
}

void TestAccessibility::timeLeftToldAtAFewTimes()
{
    LoadedExamWindow w;
    FrmVarn *f = w.form;
    QAccessibleInterface *clock = accessible(f->lbl秒);
    f->attempt().setTimeChoice(12);
    // The status gives the time chosen at any moment.
    QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("試験時間 12分"));
    const QTime start(14, 20, 30);
    w.clock->time = start;
    events().clear();
    f->cmdスタート->click();
    QVERIFY(waitToBeTold(QStringLiteral("あと 0:12 分")));
    QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("あと 0:12 分、試験時間 12分"));

    // One counted tick a minute; each is given time to be told on its own.
    QStringList heard;
    for (int minute = 1; minute <= 12; ++minute) {
        events().clear();
        w.tickAt(start.addSecs(30 + 60 * (minute - 1)));
        // The window's own timer ticks on meanwhile, in a second that does not count.
        w.clock->time = start.addSecs(31 + 60 * (minute - 1));
        QTest::qWait(800);
        heard << told();
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("あと 0:%1 分、試験時間 12分")
                                                     .arg(12 - minute, 2, 10, QLatin1Char('0')));
    }
    QCOMPARE(heard, (QStringList{"あと 0:10 分", "あと 0:05 分", "あと 0:01 分", "あと 0:00 分"}));
    QVERIFY(w.errors().isEmpty());
}

// Controls of the program's own kinds, as another part of it might derive them.
class NotesView : public DocumentView {
    Q_OBJECT
public:
    using DocumentView::DocumentView;
};

class ClockLabel : public Label {
    Q_OBJECT
public:
    using Label::Label;
};

class SheetTabs : public TabbedDialog {
    Q_OBJECT
public:
    using TabbedDialog::TabbedDialog;
};

// Which of the toolkit's interfaces an interface is, or "stock" for one of Qt's own.
QString interfaceKind(QAccessibleInterface *iface)
{
    if (dynamic_cast<DocumentAccessible *>(iface))
        return QStringLiteral("document");
    if (dynamic_cast<PictureAccessible *>(iface))
        return QStringLiteral("picture");
    if (dynamic_cast<StatusAccessible *>(iface))
        return QStringLiteral("status");
    if (dynamic_cast<TabbedDialogAccessible *>(iface))
        return QStringLiteral("tab list");
    if (dynamic_cast<TabPageAccessible *>(iface))
        return QStringLiteral("tab page");
    return QStringLiteral("stock");
}

void TestAccessibility::interfaceForEachControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::newRow("document view") << "DocumentView"
                                   << "document";
    QTest::newRow("document view, derived") << "NotesView"
                                            << "document";
    QTest::newRow("picture box") << "PictureBox"
                                 << "picture";
    QTest::newRow("label that is the window's status") << "status Label"
                                                       << "status";
    QTest::newRow("label that is the status, derived") << "status ClockLabel"
                                                       << "status";
    QTest::newRow("label that is no status") << "Label"
                                             << "stock";
    QTest::newRow("tabbed dialog") << "TabbedDialog"
                                   << "tab list";
    QTest::newRow("tabbed dialog, derived") << "SheetTabs"
                                            << "tab list";
    QTest::newRow("a page of a tabbed dialog") << "page"
                                               << "tab page";
    QTest::newRow("a plain widget") << "QWidget"
                                    << "stock";
    QTest::newRow("a text browser") << "QTextBrowser"
                                    << "stock";
}

void TestAccessibility::interfaceForEachControl()
{
    QFETCH(QString, control);
    QWidget window;
    const QStringList captions{QStringLiteral("一"), QStringLiteral("二")};
    QWidget *widget = nullptr;
    if (control == QLatin1String("DocumentView"))
        widget = new DocumentView(&window);
    else if (control == QLatin1String("NotesView"))
        widget = new NotesView(&window);
    else if (control == QLatin1String("PictureBox"))
        widget = new PictureBox(&window);
    else if (control.endsWith(QLatin1String("Label"))) {
        Label *label = control.endsWith(QLatin1String("ClockLabel")) ? new ClockLabel(&window)
                                                                     : new Label(&window);
        label->setWindowStatus(control.startsWith(QLatin1String("status")));
        widget = label;
    } else if (control == QLatin1String("TabbedDialog"))
        widget = new TabbedDialog(captions, 2, &window);
    else if (control == QLatin1String("SheetTabs"))
        widget = new SheetTabs(captions, 2, &window);
    else if (control == QLatin1String("page"))
        widget = (new TabbedDialog(captions, 2, &window))->page(1);
    else if (control == QLatin1String("QWidget"))
        widget = new QWidget(&window);
    else if (control == QLatin1String("QTextBrowser"))
        widget = new QTextBrowser(&window);
    QVERIFY(widget);
    QTEST(interfaceKind(accessible(widget)), "kind");
}

// Messages told into two windows: sources 0 and 1 are controls of the first, 2 of the second.
using Messages = QList<QPair<int, QString>>;

void TestAccessibility::announcementsCloseTogetherAreOne_data()
{
    QTest::addColumn<Messages>("messages");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("one") << Messages{{0, "得点 3 点"}} << QStringList{"得点 3 点"};
    QTest::newRow("two controls, in the order told")
        << Messages{{1, "あと 0:01 分"}, {0, "得点 3 点"}}
        << QStringList{"あと 0:01 分。得点 3 点"};
    QTest::newRow("a control's newer message replaces its own")
        << Messages{{0, "一"}, {1, "二"}, {0, "三"}} << QStringList{"二。三"};
    QTest::newRow("a full stop is not doubled")
        << Messages{{0, "一。"}, {1, "二"}} << QStringList{"一。二"};
    QTest::newRow("an empty message tells nothing")
        << Messages{{0, ""}, {1, "二"}} << QStringList{"二"};
    QTest::newRow("each window its own")
        << Messages{{0, "一"}, {2, "二"}} << QStringList{"一", "二"};
}

void TestAccessibility::announcementsCloseTogetherAreOne()
{
    QFETCH(Messages, messages);
    QFETCH(QStringList, heard);
    QWidget first;
    QWidget second;
    QWidget *sources[] = {new QWidget(&first), new QWidget(&first), new QWidget(&second)};
    for (const auto &[source, message] : messages)
        announce(sources[source], message);
    QVERIFY(QTest::qWaitFor([&] { return told().size() >= heard.size(); }, 3000));
    QTest::qWait(2 * Announcer::quiet.count()); // and nothing after
    QStringList got = told();
    got.sort(); // two windows' timers may run out in either order
    heard.sort();
    QCOMPARE(got, heard);

    // Once told, the next message is a notification of its own.
    events().clear();
    announce(sources[1], QStringLiteral("後"));
    QVERIFY(waitToBeTold(QStringLiteral("後")));
    QCOMPARE(told(), QStringList{QStringLiteral("後")});
}

// A key held down: one control tells a new message sooner than the pause lasts, again and again.
// The latest is told before the stream ends.
void TestAccessibility::aStreamOfAnnouncementsIsStillTold()
{
    QWidget window;
    auto *source = new QWidget(&window);
    QElapsedTimer streaming;
    streaming.start();
    int sent = 0;
    while (told().isEmpty() && streaming.elapsed() < 3 * Announcer::longest.count()) {
        announce(source, QString::number(++sent));
        QTest::qWait(Announcer::quiet.count() / 2);
    }
    QCOMPARE(told(), QStringList{QString::number(sent)});
    QVERIFY(sent > 1);
}

// The notification is one of its window's children, as a screen reader walking the window finds
// it, and the object the notification was shown on.
void TestAccessibility::announcementIsAChildOfItsWindow()
{
    LoadedExamWindow w;
    press(Qt::Key_Space); // Start tells the time left
    QVERIFY(waitToBeTold(QStringLiteral("あと 0:01 分")));
    QAccessibleInterface *exam = accessible(w.form);
    QAccessibleInterface *notification = nullptr;
    walk(exam, [&](QAccessibleInterface *iface) {
        if (iface->role() == QAccessible::Notification)
            notification = iface;
    });
    QVERIFY2(notification, "the window's tree holds no notification");
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("あと 0:01 分"));
    QCOMPARE(notification->parent(), exam);
    const int index = exam->indexOfChild(notification);
    QVERIFY(index >= 0);
    QCOMPARE(exam->child(index), notification);
    QCOMPARE(notification->childCount(), 0);
    const auto shown = std::find_if(events().cbegin(), events().cend(),
                                    [](const Event &e) { return !e.told.isEmpty(); });
    QCOMPARE(shown->object, notification->object());
    // It never takes the focus.
    QVERIFY(!notification->state().focusable);
    QVERIFY(w.errors().isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
