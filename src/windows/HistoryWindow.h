#pragma once

#include "AttemptRecord.h"
#include "History.h"

#include <QWidget>

namespace varn {

// 成績の記録: the attempts kept in the history, newest first, the totals and the section
// scores over them as charts, each slot's rate of right answers, and the commands to open an
// attempt's review, remove attempts, export them and print the 成績表.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // history: where the attempts are read from; it outlives the window. A history that is not
    // enabled (--no-history) shows only a line saying so.
    explicit HistoryWindow(History &history, QWidget *parent = nullptr);

    // Reads the attempts again and redraws.
    void reload();

Q_SIGNALS:
    // The student chose an attempt: its 解答・解説 are to be shown as it was marked.
    void reviewRequested(const varn::AttemptRecord &record);

private:
    History &m_history;
};

} // namespace varn
