#include "AttemptTableModel.h"

#include "DateTimeText.h"
#include "HistoryTexts.h"
#include "ScoreText.h"

#include <map>

namespace varn {

namespace {

QString timeUsedText(const AttemptRow &record)
{
    const QString used = durationText(record.timeUsed);
    return record.timedOut ? used + QStringLiteral("（時間切れ）") : used;
}

} // namespace

AttemptRow AttemptRow::of(const AttemptRecord &record, bool waiting)
{
    return {record.id,       record.startedAt,
            record.scoredAt, record.timeLimit,
            record.timeUsed, record.timedOut,
            record.total,    record.paper.fullScore(),
            record.sections, waiting,
            record.key,      record.retake,
            record.origin,   0};
}

std::vector<AttemptRow> nestedRetakes(std::vector<AttemptRow> rows)
{
    // The newest row of a key is its attempt (a waiting one is newer than its stored row).
    std::map<QString, std::size_t> byKey;
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (!rows[i].key.isEmpty())
            byKey[rows[i].key] = i;
    }
    std::vector<std::vector<std::size_t>> children(rows.size());
    std::vector<bool> isChild(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].retake)
            continue;
        const auto parent = byKey.find(rows[i].origin);
        if (parent != byKey.end() && parent->second != i) {
            children[parent->second].push_back(i);
            isChild[i] = true;
        }
    }
    std::vector<AttemptRow> nested;
    nested.reserve(rows.size());
    std::vector<bool> placed(rows.size(), false);
    const auto place = [&](auto &self, std::size_t i, int depth) -> void {
        if (placed[i])
            return;
        placed[i] = true;
        rows[i].depth = depth;
        nested.push_back(rows[i]);
        for (std::size_t child : children[i])
            self(self, child, depth + 1);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isChild[i])
            place(place, i, 0);
    }
    // Rows whose origins lead round in a circle (a file changed by hand) are listed all the same.
    for (std::size_t i = 0; i < rows.size(); ++i)
        place(place, i, 0);
    return nested;
}

void AttemptTableModel::setAttempts(std::vector<AttemptRow> attempts)
{
    beginResetModel();
    m_attempts = std::move(attempts);
    endResetModel();
}

void AttemptTableModel::setSections(const QStringList &titles)
{
    if (titles == m_sections)
        return;
    beginResetModel();
    m_sections = titles;
    endResetModel();
}

int AttemptTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_attempts.size());
}

int AttemptTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FirstSectionColumn + int(m_sections.size());
}

QString AttemptTableModel::kindText(const AttemptRow &record)
{
    if (!record.retake)
        return {};
    return *record.retake == RetakeKind::Wrong ? QStringLiteral("解き直し（間違い）")
                                               : QStringLiteral("解き直し（間違いと自信なし）");
}

QVariant AttemptTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AttemptRow &record = m_attempts[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::UserRole)
        return record.id;
    if (role == Qt::TextAlignmentRole)
        return column == WhenColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                    : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case WhenColumn: {
        const QString when = dateTimeText(record.startedAt.value_or(record.scoredAt));
        QString text = record.waiting ? when + QStringLiteral("（記録待ち）") : when;
        if (!record.retake)
            return text;
        // Indented under the attempt it came from; a screen reader hears what it is first.
        if (role == Qt::AccessibleTextRole)
            return kindText(record) + QStringLiteral("、") + text;
        const QString indent =
            record.depth > 0
                ? QString(qsizetype(record.depth - 1) * 2, QChar(0x3000)) + QStringLiteral("└ ")
                : QString();
        return indent + text + QStringLiteral(" ") + kindText(record);
    }
    case TimeLimitColumn:
        return timeLimitText(record.timeLimit);
    case TimeUsedColumn:
        return timeUsedText(record);
    case TotalColumn:
        return scoreText(record.total, record.fullScore);
    default:
        // An attempt at an earlier version of the paper may have fewer sections.
        if (const auto at = static_cast<std::size_t>(column - FirstSectionColumn);
            column >= FirstSectionColumn && at < record.sections.size())
            return QString::number(record.sections[at]);
    }
    return {};
}

QVariant AttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case WhenColumn:
        return QStringLiteral("日時");
    case TimeLimitColumn:
        return QStringLiteral("試験時間");
    case TimeUsedColumn:
        return QStringLiteral("所要時間");
    case TotalColumn:
        return QStringLiteral("合計");
    default:
        return m_sections.value(section - FirstSectionColumn);
    }
}

} // namespace varn
