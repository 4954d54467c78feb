#pragma once

#include "AttemptRecord.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace varn {

// What the table shows of an attempt: its record without the slots, small enough to keep a
// thousand.
struct AttemptRow {
    qint64 id = 0;
    std::optional<QDateTime> startedAt;
    QDateTime scoredAt;
    std::optional<int> timeLimit;
    std::optional<qint64> timeUsed;
    bool timedOut = false;
    int total = 0;
    int fullScore = 100; // of the paper marked
    std::vector<int> sections;
    // Scored but not yet in the file: another program holds its lock.
    bool waiting = false;
    QString key;
    // A 解き直し's kind and the key of the attempt it came from; none for a full attempt.
    std::optional<RetakeKind> retake;
    QString origin;
    // How far under the attempt it came from it is listed: 0 for a full attempt, or a 解き直し
    // whose attempt is not listed.
    int depth = 0;

    static AttemptRow of(const AttemptRecord &record, bool waiting = false);
};

// The rows in the order given (newest first), each 解き直し moved under the attempt it came from,
// its depth set; those under one attempt keep their order.
std::vector<AttemptRow> nestedRetakes(std::vector<AttemptRow> rows);

// The attempts at one paper as a table, newest first, each 解き直し indented under the attempt it
// came from and named as one with its kind: when, under what time limit, the time used, the total
// and a score for each of the paper's sections, headed by their titles.
class AttemptTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        WhenColumn,
        TimeLimitColumn,
        TimeUsedColumn,
        TotalColumn,
        FirstSectionColumn // then one column for each section
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setAttempts(std::vector<AttemptRow> attempts);
    // The sections' titles, one column each: none until set.
    void setSections(const QStringList &titles);
    const QStringList &sections() const { return m_sections; }
    const std::vector<AttemptRow> &attempts() const { return m_attempts; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // 解き直し（間違い） or 解き直し（間違いと自信なし）; empty for a full attempt.
    static QString kindText(const AttemptRow &record);

private:
    std::vector<AttemptRow> m_attempts;
    QStringList m_sections;
};

} // namespace varn
