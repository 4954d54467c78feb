#include "HistoryCsv.h"

#include "PaperSections.h"

#include <QStringList>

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

} // namespace varn
