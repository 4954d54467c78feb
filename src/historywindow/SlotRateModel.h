#pragma once

#include "AttemptRecord.h"
#include "Statistics.h"

#include <QAbstractTableModel>
#include <vector>

namespace varn {

// Each slot's rate of right answers as a table, a row a slot in the order given (the history
// lists them weakest first): the slot's number, its tab on the paper's answer sheet, the rate, how
// often it was right of how often answered, and how often it was answered 自信なし. A slot no
// attempt answered has no rate: "—".
class SlotRateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SlotColumn, SheetColumn, RateColumn, CountColumn, UnsureColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void setRates(std::vector<SlotRate> rates);
    // Each slot's tab caption, slot 1 first: none until set.
    void setTabs(const QStringList &tabs);
    const std::vector<SlotRate> &rates() const { return m_rates; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<SlotRate> m_rates;
    QStringList m_tabs;
};

} // namespace varn
