#include "HistoryTexts.h"

#include "DateTimeText.h"
#include "ExamTime.h"

#include <QDir>

namespace varn {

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

namespace {

QString actionText(HistoryFailure::Operation operation)
{
    using Operation = HistoryFailure::Operation;
    switch (operation) {
    case Operation::Open:
        return QStringLiteral("記録を開けませんでした");
    case Operation::Record:
        return QStringLiteral("解答を記録できませんでした");
    case Operation::Read:
        return QStringLiteral("記録を読み込めませんでした");
    case Operation::Remove:
    case Operation::RemoveAll:
        return QStringLiteral("削除できませんでした");
    case Operation::Export:
        return QStringLiteral("書き出せませんでした");
    }
    return {};
}

} // namespace

// Why, as the start of a sentence: 「ほかの varn が記録を使用中のため」.
QString reasonText(const HistoryFailure &failure)
{
    using Kind = HistoryFailure::Kind;
    switch (failure.kind) {
    case Kind::Busy:
        return QStringLiteral("ほかの varn が記録を使用中のため");
    case Kind::ReadOnly:
        return QStringLiteral("記録のファイルは新しい版の varn のもので読み取り専用のため");
    case Kind::Unwritable:
        return QStringLiteral("記録のファイルやフォルダーに書き込めないため（%1）")
            .arg(failure.error);
    case Kind::Damaged:
        return QStringLiteral("記録のファイルが壊れているため（%1）").arg(failure.error);
    case Kind::NotFound:
        return QStringLiteral("その記録がもうないため");
    case Kind::Failed:
        break;
    }
    return QStringLiteral("エラーのため（%1）").arg(failure.error);
}

QString failureText(const HistoryFailure &failure)
{
    return QStringLiteral("%1、%2。").arg(reasonText(failure), actionText(failure.operation));
}

QStringList statusLines(const History &history)
{
    const HistoryStatus &status = history.status();
    QStringList lines;
    if (!status.movedAsideTo.isEmpty())
        lines << QStringLiteral(
                     "記録のファイルが壊れていたため %1 に移し、新しく記録を始めました。")
                     .arg(status.movedAsideTo);
    if (status.newerVersion)
        lines << QStringLiteral(
            "記録のファイルは新しい版の varn で作られたため、読み取り専用で開いています。");
    if (status.waitingFromLastRun > 0) {
        lines << (status.writtenFromLastRun >= status.waitingFromLastRun
                      ? QStringLiteral("前回の終了時に記録できなかった%1回分の解答を記録しました。")
                            .arg(status.waitingFromLastRun)
                      : QStringLiteral("前回の終了時に記録できなかった%"
                                       "1回分の解答を、記録できるようになりしだい記録します。")
                            .arg(status.waitingFromLastRun - status.writtenFromLastRun));
    }
    if (!history.waiting().empty())
        lines << QStringLiteral("ほかの varn が記録を使用中のため、%1回分の解答が記録待ちです。"
                                "使用が終わりしだい記録します。")
                     .arg(history.waiting().size());
    if (status.lostAttempt)
        lines << QStringLiteral("%1 の解答は、%2、記録できませんでした。")
                     .arg(dateTimeText(status.lostAttemptScoredAt),
                          reasonText(*status.lostAttempt));
    return lines;
}

QString displayedPath(const QString &path)
{
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

} // namespace varn
