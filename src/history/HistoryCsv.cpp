#include "HistoryCsv.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace varn {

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

// A text the paper's author wrote (a title): one that a spreadsheet would take for a formula is
// given a leading apostrophe, so that opening the file runs nothing.
QString textField(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString kindText(const AttemptRecord &record)
{
    if (!record.retake)
        return QStringLiteral("全問");
    return *record.retake == RetakeKind::Wrong ? QStringLiteral("解き直し（間違い）")
                                               : QStringLiteral("解き直し（間違いと自信なし）");
}

} // namespace

QByteArray historyCsv(const std::vector<AttemptRecord> &records)
{
    // The columns of the widest paper; a paper with fewer sections or slots leaves the rest
    // empty, and no attempt, none. The sections are headed by their titles when every record
    // has the same ones.
    std::size_t slotCount = 0;
    std::size_t sectionCount = 0;
    const QStringList titles =
        records.empty() ? QStringList() : records.front().paper.sectionTitles;
    bool titled = true;
    for (const AttemptRecord &record : records) {
        slotCount = std::max(slotCount, record.slots.size());
        sectionCount = std::max(sectionCount, record.sections.size());
        titled = titled && record.paper.sectionTitles == titles;
    }
    titled = titled && std::size_t(titles.size()) == sectionCount;
    QStringList header{QStringLiteral("開始"),         QStringLiteral("採点"),
                       QStringLiteral("試験時間(分)"), QStringLiteral("所要時間(秒)"),
                       QStringLiteral("時間切れ"),     QStringLiteral("合計")};
    for (std::size_t s = 0; s < sectionCount; ++s)
        header << (titled ? textField(titles.at(qsizetype(s)))
                          : QStringLiteral("大問%1").arg(s + 1));
    for (std::size_t n = 1; n <= slotCount; ++n)
        header << QStringLiteral("解答番号%1").arg(n);
    header << QStringLiteral("問題名") << QStringLiteral("問題ID") << QStringLiteral("問題");
    // After the columns an earlier version wrote, so that a sheet made from those still reads.
    header << QStringLiteral("種類") << QStringLiteral("解き直し元");
    for (std::size_t n = 1; n <= slotCount; ++n)
        header << QStringLiteral("自信なし%1").arg(n);
    // 合計 stays a number a spreadsheet adds up; what it is out of is beside it.
    header << QStringLiteral("満点");
    for (QString &field : header)
        field = csvField(field);

    // A 解き直し names the attempt it came from as its row does: by when it began (or was
    // scored, when it had no Start). Empty when that attempt is not among these.
    std::map<QString, QString> startedByKey;
    for (const AttemptRecord &record : records)
        startedByKey[record.key] =
            localTimeText(record.startedAt ? record.startedAt : record.scoredAt);

    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const AttemptRecord &record : records) {
        QStringList row{localTimeText(record.startedAt),
                        localTimeText(record.scoredAt),
                        record.timeLimit ? QString::number(*record.timeLimit) : QString(),
                        record.timeUsed ? QString::number(*record.timeUsed) : QString(),
                        record.timedOut ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(record.total)};
        for (std::size_t s = 0; s < sectionCount; ++s)
            row << (s < record.sections.size() ? QString::number(record.sections[s]) : QString());
        // Each slot as the points it scored: 0 for a wrong answer.
        for (std::size_t n = 0; n < slotCount; ++n)
            row << (n < record.slots.size() ? QString::number(record.slots[n].points) : QString());
        row << textField(record.paper.title) << textField(record.paper.id) << record.paper.identity;
        const auto origin = record.retake ? startedByKey.find(record.origin) : startedByKey.end();
        row << kindText(record) << (origin != startedByKey.end() ? origin->second : QString());
        for (std::size_t n = 0; n < slotCount; ++n)
            row << (n < record.slots.size()
                        ? (record.slots[n].unsure ? QStringLiteral("1") : QStringLiteral("0"))
                        : QString());
        row << QString::number(record.paper.fullScore());
        for (QString &field : row)
            field = csvField(field);
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace varn
