/*
 * Turns the installed papers and the history into rows of the paper table, and gives each row as
 * cells, as one sentence for a screen reader, and as notes on user papers listed in place of
 * system ones. installedPaperChoices pairs each installed entry with the hidden system entry of
 * its id and with the history's attempts and best total, all matched by id. setPapers swaps that
 * list in whole, and rowOf, rowText, hidingTexts and data all read it by row.
 */
#include "PaperListModel.h"

#include <algorithm>

#include <QDir>

namespace varn {

namespace {

QString questionsText(const PaperChoice &paper)
{
    // The question count with its counter, so 36 reads "36問".
    return QStringLiteral("%1問").arg(paper.entry.questions);
}

QString attemptsText(const PaperChoice &paper)
{
    return QStringLiteral("%1回").arg(paper.attempts);
}

QString bestText(const PaperChoice &paper)
{
    // A paper never marked reads なし rather than 0点, so it is not taken for one scored zero.
    return paper.best ? QStringLiteral("%1点").arg(*paper.best) : QStringLiteral("なし");
}

} // namespace

void PaperListModel::setPapers(std::vector<PaperChoice> papers)
{
    // A full reset drops every index and selection a view held, so a row to select must be found
    // again with rowOf.
    beginResetModel();
    m_papers = std::move(papers);
    endResetModel();
}

std::optional<int> PaperListModel::rowOf(const QString &id) const
{
    // The first row with the id wins; a paper not listed gives none.
    for (std::size_t row = 0; row < m_papers.size(); ++row)
        if (m_papers[row].entry.id == id)
            return int(row);
    return std::nullopt;
}

QString PaperListModel::placeText(const PaperEntry &entry)
{
    if (entry.builtIn)
        return QStringLiteral("内蔵");
    // The trailing slash keeps a sibling folder whose name merely begins with the user folder's
    // from counting: with the folder /a/papers, the path /a/papers2/x is not matched.
    const QString user = QDir::cleanPath(userPapersFolder()) + QLatin1Char('/');
    if (QDir::cleanPath(entry.path).startsWith(user))
        return QStringLiteral("追加した問題");
    return QStringLiteral("システム");
}

std::vector<PaperChoice> installedPaperChoices(const std::vector<PaperSummary> &history)
{
    QStringList skipped;
    std::vector<PaperEntry> hidden;
    std::vector<PaperChoice> choices;
    // hidden receives the system entries that user papers of the same id are listed in place of.
    for (PaperEntry &entry : installedPapers(&skipped, &hidden)) {
        PaperChoice choice{std::move(entry), 0, std::nullopt};
        const auto hides = std::find_if(hidden.begin(), hidden.end(), [&](const PaperEntry &h) {
            return h.id == choice.entry.id;
        });
        if (hides != hidden.end())
            choice.hides = *hides;
        // A paper the history holds nothing of keeps 0 attempts and no best.
        const auto held = std::find_if(history.begin(), history.end(), [&](const PaperSummary &s) {
            return s.id == choice.entry.id;
        });
        if (held != history.end()) {
            choice.attempts = held->attempts;
            choice.best = held->bestTotal;
        }
        choices.push_back(std::move(choice));
    }
    return choices;
}

QString PaperListModel::rowText(int row) const
{
    // A row outside the list gives an empty sentence.
    if (row < 0 || row >= rowCount())
        return {};
    const PaperChoice &paper = m_papers[static_cast<std::size_t>(row)];
    QStringList parts{paper.entry.title, questionsText(paper),
                      QStringLiteral("受験") + attemptsText(paper),
                      QStringLiteral("最高点") + bestText(paper), placeText(paper.entry)};
    // The hidden paper's title follows the place, so the sentence says whose place this row takes.
    if (paper.hides)
        parts << QStringLiteral("同じ ID のシステムの問題「%1」の代わり").arg(paper.hides->title);
    return parts.join(QStringLiteral("、"));
}

QStringList PaperListModel::hidingTexts() const
{
    QStringList texts;
    for (const PaperChoice &paper : m_papers) {
        if (paper.hides)
            texts << QStringLiteral("追加した問題「%1」は、同じ ID「%2」のシステムの問題「%3」の"
                                    "代わりに表示されています。")
                         .arg(paper.entry.title, paper.entry.id, paper.hides->title);
    }
    return texts;
}

int PaperListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no cell has children.
    return parent.isValid() ? 0 : int(m_papers.size());
}

int PaperListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PaperListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PaperChoice &paper = m_papers[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Titles and places are left-aligned; counts and scores are right-aligned so their digits line
    // up.
    if (role == Qt::TextAlignmentRole)
        return column == TitleColumn || column == PlaceColumn
                   ? int(Qt::AlignLeft | Qt::AlignVCenter)
                   : int(Qt::AlignRight | Qt::AlignVCenter);
    // Where a paper lies, for the student who wants to find its file.
    if (role == Qt::ToolTipRole && column == PlaceColumn && !paper.entry.path.isEmpty())
        return QDir::toNativeSeparators(paper.entry.path);
    // The accessible text is the displayed text, so a screen reader reads each cell as it is
    // shown.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case TitleColumn:
        return paper.entry.title;
    case QuestionsColumn:
        return questionsText(paper);
    case AttemptsColumn:
        return attemptsText(paper);
    case BestColumn:
        return bestText(paper);
    case PlaceColumn:
        return placeText(paper.entry);
    }
    return {};
}

QVariant PaperListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles get the base class's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TitleColumn:
        return QStringLiteral("題名");
    case QuestionsColumn:
        return QStringLiteral("問題数");
    case AttemptsColumn:
        return QStringLiteral("受験回数");
    case BestColumn:
        return QStringLiteral("最高点");
    case PlaceColumn:
        return QStringLiteral("場所");
    }
    return {};
}

} // namespace varn
