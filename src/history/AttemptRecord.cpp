#include "AttemptRecord.h"

#include "Attempt.h"
#include "ExamTime.h"

#include <QCryptographicHash>
#include <algorithm>

namespace varn {

QString paperIdentity()
{
    // The key is built in, so its identity is worked out once.
    static const QString identity = [] {
        // Every column of the key: a change to any answer, box or point makes another paper.
        QByteArray key;
        for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
            key += QByteArray::number(slot.number) + ',' + QByteArray::number(slot.boxCount) + ',' +
                   QByteArray::number(slot.consultedCount) + ',' +
                   QByteArray::number(slot.correctChoice) + ',' + QByteArray::number(slot.points) +
                   ';';
        }
        return QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    }();
    return identity;
}

AttemptRecord recordOf(const Attempt &attempt, const QString &key)
{
    AttemptRecord record;
    record.key = key;
    record.paper = paperIdentity();
    record.startedAt = attempt.startedAt();
    record.scoredAt = attempt.scoredAt().value_or(QDateTime());
    record.timeLimit = attempt.startedAt() ? attempt.timeLimit() : std::nullopt;
    record.timeUsed = attempt.timeUsed();
    record.timedOut = attempt.timedOut();
    if (const std::optional<ScoredSheet> &sheet = attempt.lastMarking()) {
        for (const SlotResult &result : sheet->marking.slots) {
            const auto at = static_cast<std::size_t>(result.slot - 1);
            SlotRecord &slot = record.slots[at];
            slot.ticked = sheet->ticked[at];
            slot.scored = result.scored;
            slot.points = result.pointsScored;
            slot.lastChange = attempt.lastChange(result.slot);
        }
        record.total = sheet->marking.total;
        record.sections = sectionScores(sheet->marking);
    }
    return record;
}

ScoredSheet scoredSheetOf(const AttemptRecord &record)
{
    ScoredSheet sheet;
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        const SlotRecord &slot = record.slots[at];
        sheet.marking.slots[at] = SlotResult{n, slot.scored, slot.points};
        sheet.ticked[at] = slot.ticked;
    }
    sheet.marking.total = record.total;
    return sheet;
}

void sortWeakestFirst(std::vector<SlotRate> &rates)
{
    // Compared as fractions, so that equal rates over different counts tie exactly.
    std::stable_sort(rates.begin(), rates.end(), [](const SlotRate &a, const SlotRate &b) {
        const qint64 left = qint64(a.right) * std::max(b.attempts, 1);
        const qint64 right = qint64(b.right) * std::max(a.attempts, 1);
        return left != right ? left < right : a.slot < b.slot;
    });
}

std::vector<SlotRate> slotRates(const std::vector<AttemptRecord> &records)
{
    std::vector<SlotRate> rates;
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        SlotRate rate{n, 0, 0};
        for (const AttemptRecord &record : records) {
            ++rate.attempts;
            if (record.slots[static_cast<std::size_t>(n - 1)].scored)
                ++rate.right;
        }
        rates.push_back(rate);
    }
    sortWeakestFirst(rates);
    return rates;
}

namespace {

QString localTimeText(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return {};
    return when->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A field as spreadsheets read it: quoted when it holds a separator, a quote or a line end.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray historyCsv(const std::vector<AttemptRecord> &records)
{
    QStringList header{QStringLiteral("開始"),         QStringLiteral("採点"),
                       QStringLiteral("試験時間(分)"), QStringLiteral("所要時間(秒)"),
                       QStringLiteral("時間切れ"),     QStringLiteral("合計")};
    for (const PaperSection &section : paperSections)
        header << QStringLiteral("第%1問").arg(section.number);
    for (int n = 1; n <= ExamPaper::slotCount; ++n)
        header << QStringLiteral("解答番号%1").arg(n);
    header << QStringLiteral("問題");

    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const AttemptRecord &record : records) {
        QStringList row{localTimeText(record.startedAt),
                        localTimeText(record.scoredAt),
                        record.timeLimit ? QString::number(*record.timeLimit) : QString(),
                        record.timeUsed ? QString::number(*record.timeUsed) : QString(),
                        record.timedOut ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(record.total)};
        for (int score : record.sections)
            row << QString::number(score);
        // Each slot as the points it scored: 0 for a wrong answer.
        for (const SlotRecord &slot : record.slots)
            row << QString::number(slot.points);
        row << record.paper;
        for (QString &field : row)
            field = csvField(field);
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString timeLimitText(const std::optional<int> &minutes)
{
    // The times the menu offers have short texts of their own; any other is its minutes.
    if (const examtime::Choice *choice = examtime::choiceFor(minutes))
        return choice->shortText.toString();
    return QStringLiteral("%1分").arg(*minutes);
}

QString durationText(const std::optional<qint64> &seconds)
{
    if (!seconds || *seconds < 0)
        return QStringLiteral("—");
    return QStringLiteral("%1:%2").arg(*seconds / 60).arg(*seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace varn
