/*
 * Serves a table of rates, one row for each SlotRate, with columns for the slot number, its
 * sheet's tab, the rate, right answers out of attempts and the 自信なし count. setRates replaces the
 * rows and setTabs the tab names, which are looked up by slot number. Both tell the views about
 * changed cells in place where they can, and reset the model only when the number of rows changes.
 */
#include "SlotRateModel.h"

namespace varn {

void SlotRateModel::setRates(std::vector<SlotRate> rates)
{
    // Every reading lists every slot: the cells change in place, so that a view keeps its
    // current cell and selection, and a student reading the table keeps their place.
    if (rates.size() == m_rates.size()) {
        // With the same number of rows, every cell is signalled as changed; a different number
        // resets the model, and views lose their current cell and selection.
        m_rates = std::move(rates);
        if (!m_rates.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                               {Qt::DisplayRole});
        return;
    }
    beginResetModel();
    m_rates = std::move(rates);
    endResetModel();
}

void SlotRateModel::setTabs(const QStringList &tabs)
{
    // Unchanged tabs send no signal.
    if (tabs == m_tabs)
        return;
    m_tabs = tabs;
    // Only the sheet column depends on the tabs, so only it is signalled.
    if (!m_rates.empty())
        Q_EMIT dataChanged(index(0, SheetColumn), index(rowCount() - 1, SheetColumn),
                           {Qt::DisplayRole});
}

int SlotRateModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : int(m_rates.size());
}

int SlotRateModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SlotRateModel::data(const QModelIndex &index, int role) const
{
    // Also refuses an index whose row is past the current rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SlotRate &rate = m_rates[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == SheetColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                             : int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case SlotColumn:
        return QString::number(rate.slot);
    case SheetColumn:
        // Slots count from 1 and tabs from 0; a slot with no tab, such as slot 5 with 3 tabs, gets
        // an empty string from value.
        return m_tabs.value(rate.slot - 1);
    case RateColumn:
        // A slot with no attempts shows a dash, not 0%, and rate() is not asked.
        if (!rate.attempts)
            return QStringLiteral("—");
        // rate() is scaled to a whole percent: 0.666 shows as 67%.
        return QStringLiteral("%1%").arg(qRound(rate.rate() * 100));
    case CountColumn:
        return QStringLiteral("%1／%2").arg(rate.right).arg(rate.attempts);
    case UnsureColumn:
        if (!rate.attempts)
            return QStringLiteral("—");
        return QStringLiteral("%1回").arg(rate.unsure);
    default:
        return {};
    }
}

QVariant SlotRateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles and vertical headers are left to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SlotColumn:
        return QStringLiteral("解答番号");
    case SheetColumn:
        return QStringLiteral("解答用紙");
    case RateColumn:
        return QStringLiteral("正答率");
    case CountColumn:
        return QStringLiteral("正解／回数");
    case UnsureColumn:
        return QStringLiteral("自信なし");
    default:
        return {};
    }
}

} // namespace varn
