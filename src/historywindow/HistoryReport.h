#pragma once

#include <QString>

class QPrinter;

namespace varn {

class AttemptTableModel;
class SlotRateModel;

// The 成績表 as it is printed: the paper it is of, the attempts and each slot's rate of right
// answers, as the history window's two tables show them. The models outlive it.
class HistoryReport {
public:
    HistoryReport(const QString &paperTitle, const AttemptTableModel &attempts,
                  const SlotRateModel &rates);

    // The report as HTML, dated now.
    QString html() const;
    // The report onto any printer or PDF file, in the windows' gothic.
    void print(QPrinter &printer) const;

private:
    QString m_paperTitle;
    const AttemptTableModel &m_attempts;
    const SlotRateModel &m_rates;
};

} // namespace varn
