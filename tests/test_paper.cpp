// Checks the question paper's text against the built-in answer key: every answer slot
// sits under the heading the answer sheet names it by, names the answer-sheet tab that
// holds its boxes, offers as many choices as its panel has boxes, shows the key's number
// and points, and the sources intend the key's correct choice while the built document
// gives no answer away.

#include "ExamPaper.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtTest/QtTest>

#include <iterator>
#include <optional>

#ifndef VARN_SOURCE_DIR
#error "VARN_SOURCE_DIR must name the repository root"
#endif

namespace {

struct SlotText {
    int number = 0;
    int section = 0;  // from the last <h2>第N問</h2> before the slot, 0 if none
    int question = 0; // from the last <h3>問M</h3> before the slot, 0 if none
    std::optional<int> answer;
    std::optional<int> points;
    QString sheetNumber; // the number written after 解答番号
    QString sheetTab;    // the answer-sheet tab named after it: （解答用紙「…」）
    QString pointsText;  // the number written in （N点）
    QString choiceMarks; // the first character of each choice, in order
};

QString readUtf8(const QString &relativePath)
{
    QFile file(QStringLiteral(VARN_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

std::optional<int> attribute(const QString &attrs, const QString &name)
{
    const QRegularExpression re(name + QStringLiteral(R"re(\s*=\s*"(\d+)")re"));
    const auto m = re.match(attrs);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// Every slot div in document order, with the headings in force where it stands.
QList<SlotText> scanSlots(const QString &html)
{
    static const QRegularExpression token(
        QStringLiteral(R"re(<h2>\s*第(\d+)問\s*</h2>|<h3>\s*問(\d+)\s*</h3>|)re"
                       R"re(<div\s+class="slot"([^>]*)>(.*?)</div>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sheetLine(
        QStringLiteral(R"re(<b>解答番号[\s\x{3000}]*(\d+)\s*</b>(?:（解答用紙「([^」<]*)」）)?)re"
                       R"re([\s\x{3000}]*（(\d+)点）)re"));
    static const QRegularExpression choice(QStringLiteral(R"re(<p\s+class="choice">\s*(.))re"));

    QList<SlotText> found;
    int section = 0;
    int question = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            section = m.captured(1).toInt();
            question = 0;
        } else if (!m.captured(2).isEmpty()) {
            question = m.captured(2).toInt();
        } else {
            const QString attrs = m.captured(3);
            const QString body = m.captured(4);
            SlotText slot;
            slot.number = attribute(attrs, QStringLiteral("data-slot")).value_or(0);
            slot.section = section;
            slot.question = question;
            slot.answer = attribute(attrs, QStringLiteral("data-answer"));
            slot.points = attribute(attrs, QStringLiteral("data-points"));
            const auto line = sheetLine.match(body);
            if (line.hasMatch()) {
                slot.sheetNumber = line.captured(1);
                slot.sheetTab = line.captured(2);
                slot.pointsText = line.captured(3);
            }
            for (auto c = choice.globalMatch(body); c.hasNext();)
                slot.choiceMarks += c.next().captured(1);
            found.append(slot);
        }
    }
    return found;
}

QList<SlotText> withNumber(const QList<SlotText> &all, int number)
{
    QList<SlotText> out;
    for (const auto &s : all)
        if (s.number == number)
            out.append(s);
    return out;
}

// Where the answer sheet says each slot belongs: section and question number.
struct Place {
    int section;
    int question;
};

Place expectedPlace(int slot)
{
    struct Range {
        int first, last, section, firstQuestion;
        bool shared; // all slots in the range answer one question
    };
    static const Range ranges[] = {
        {1, 7, 1, 1, false},   {8, 14, 2, 1, false}, {15, 16, 3, 1, true},
        {17, 21, 3, 2, false}, {22, 23, 4, 1, true}, {24, 28, 4, 2, false},
        {29, 29, 5, 1, false}, {30, 31, 5, 2, true}, {32, 36, 5, 3, false},
    };
    for (const auto &r : ranges)
        if (slot >= r.first && slot <= r.last)
            return {r.section, r.shared ? r.firstQuestion : r.firstQuestion + slot - r.first};
    return {0, 0};
}

// The caption of the answer-sheet tab that holds each slot's boxes, slots 1 to 36.
const char *const sheetTabs[] = {
    "1-問1",    "1-問2",    "1-問3",    "1-問4", "1-問5", "1-問6", "1-問7",          // 1-7
    "2-問1",    "2-問2",    "2-問3",    "2-問4", "2-問5", "2-問6", "2-問7",          // 8-14
    "3-問1-15", "3-問1-16", "3-問2",    "3-問3", "3-問4", "3-問5", "3-問6",          // 15-21
    "4-問1-22", "4-問1-23", "4-問2",    "4-問3", "4-問4", "4-問5", "4-問6",          // 22-28
    "5-問1",    "5-問2-30", "5-問2-31", "5-問3", "5-問4", "5-問5", "5-問6", "5-問7", // 29-36
};

QString circled(int count)
{
    QString marks;
    for (int i = 0; i < count; ++i)
        marks += QChar(0x2460 + i); // ① ② ③ ...
    return marks;
}

} // namespace

class TestPaper : public QObject {
    Q_OBJECT

private:
    QString m_document;
    QList<SlotText> m_docSlots;
    QList<SlotText> m_sourceSlots;

    static void addSlotRows()
    {
        QTest::addColumn<int>("number");
        for (const auto &s : varn::ExamPaper::instance().answerSlots())
            QTest::addRow("slot %d", s.number) << s.number;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_document = readUtf8(QStringLiteral("content/00Varn.tx"));
        QVERIFY2(!m_document.isEmpty(), "content/00Varn.tx is missing or empty");
        m_docSlots = scanSlots(m_document);
        for (int n = 1; n <= 5; ++n)
            m_sourceSlots += scanSlots(readUtf8(QStringLiteral("tools/paper/s%1.html").arg(n)));
    }

    void documentSlotsComeInOrder()
    {
        int previous = 0;
        for (const auto &s : m_docSlots) {
            QVERIFY2(
                s.number > previous,
                qPrintable(QStringLiteral("slot %1 follows slot %2").arg(s.number).arg(previous)));
            previous = s.number;
        }
        QVERIFY2(previous <= varn::ExamPaper::slotCount, "a slot number beyond the key");
    }

    void documentGivesNoAnswerAway()
    {
        QVERIFY(!m_document.contains(QStringLiteral("data-answer")));
    }

    void documentSlotMatchesKey_data() { addSlotRows(); }
    void documentSlotMatchesKey()
    {
        QFETCH(int, number);
        const auto &key = varn::ExamPaper::instance().slot(number);
        const auto found = withNumber(m_docSlots, number);
        QCOMPARE(found.size(), 1);
        const SlotText &s = found.first();

        const Place place = expectedPlace(number);
        QCOMPARE(s.section, place.section);
        QCOMPARE(s.question, place.question);
        QCOMPARE(s.sheetNumber, QString::number(number));
        QVERIFY(number >= 1 && number <= static_cast<int>(std::size(sheetTabs)));
        QCOMPARE(s.sheetTab, QString::fromUtf8(sheetTabs[number - 1]));
        QCOMPARE(s.choiceMarks, circled(key.boxCount));
        QCOMPARE(s.points, std::optional<int>(key.points));
        QCOMPARE(s.pointsText, QString::number(key.points));
    }

    void sourceAnswerMatchesKey_data() { addSlotRows(); }
    void sourceAnswerMatchesKey()
    {
        QFETCH(int, number);
        const auto &key = varn::ExamPaper::instance().slot(number);
        const auto found = withNumber(m_sourceSlots, number);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().answer.has_value(), "the source slot has no data-answer");
        QCOMPARE(*found.first().answer, key.correctChoice);
    }

    // The lead line of each section states its total, which must be what its slots add up to.
    void sectionTotalMatchesKey_data()
    {
        QTest::addColumn<int>("section");
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("section %d", n) << n;
    }
    void sectionTotalMatchesKey()
    {
        QFETCH(int, section);
        int keyTotal = 0;
        for (const auto &s : varn::ExamPaper::instance().answerSlots())
            if (expectedPlace(s.number).section == section)
                keyTotal += s.points;
        const QRegularExpression lead(
            QStringLiteral(R"re(<h2>\s*第%1問\s*</h2>.*?配点[\s\x{3000}]*(\d+))re").arg(section),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = lead.match(m_document);
        QVERIFY2(m.hasMatch(), "no section heading with its 配点");
        QCOMPARE(m.captured(1).toInt(), keyTotal);
    }
};

QTEST_GUILESS_MAIN(TestPaper)
#include "test_paper.moc"
