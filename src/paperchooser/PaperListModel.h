#pragma once

#include "History.h"
#include "PaperLibrary.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace varn {

// A paper the student may choose, with what the history says of it.
struct PaperChoice {
    PaperEntry entry;
    int attempts = 0;
    std::optional<int> best; // the best total, none before the first attempt
    // The system's paper of the same id that this one of the user's is listed in place of.
    std::optional<PaperEntry> hides = {};
};

// The papers installed (installedPapers), each with what the history holds of it. Reads every
// paper whole: not for the GUI thread.
std::vector<PaperChoice> installedPaperChoices(const std::vector<PaperSummary> &history);

// The papers as a table, one row a paper: its title, questions, attempts, best total and where it
// comes from. Every cell is plain text, which a screen reader reads as it is shown.
class PaperListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        TitleColumn,
        QuestionsColumn,
        AttemptsColumn,
        BestColumn,
        PlaceColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setPapers(std::vector<PaperChoice> papers);
    const std::vector<PaperChoice> &papers() const { return m_papers; }
    // The row of the paper with the id, if it is listed.
    std::optional<int> rowOf(const QString &id) const;
    // The row in one sentence, for a screen reader: "地理
    // 模擬試験、36問、受験2回、最高点72点、内蔵", and whose place it takes when it hides a system
    // paper.
    QString rowText(int row) const;
    // For each of the user's papers listed in place of a system paper of its id, one sentence
    // saying so; none when no paper hides another.
    QStringList hidingTexts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Where a paper comes from: 内蔵, 追加した問題 (the user's papers folder) or システム.
    static QString placeText(const PaperEntry &entry);

private:
    std::vector<PaperChoice> m_papers;
};

} // namespace varn
