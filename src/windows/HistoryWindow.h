#pragma once

#include "AttemptRecord.h"
#include "History.h"
#include "Statistics.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>
#include <vector>

class QPrinter;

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
    std::array<int, paperSections.size()> sections{};

    static AttemptRow of(const AttemptRecord &record);
};

// The attempts as a table, newest first: when, under what time limit, the time used, the total
// and the five section scores.
class AttemptTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        WhenColumn,
        TimeLimitColumn,
        TimeUsedColumn,
        TotalColumn,
        FirstSectionColumn,
        ColumnCount = FirstSectionColumn + int(paperSections.size())
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setAttempts(std::vector<AttemptRow> attempts);
    const std::vector<AttemptRow> &attempts() const { return m_attempts; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString whenText(const AttemptRow &record);

private:
    std::vector<AttemptRow> m_attempts;
};

// A line chart of values over the attempts, oldest to newest, on a scale from 0 to its full
// value; the values are also its accessible description. The totals' chart shades the six
// pass-line bands behind the line.
class ProgressChart : public QWidget {
    Q_OBJECT
public:
    // How many of the latest values the chart tells in its description; the table has them all.
    static constexpr int toldValues = 30;

    ProgressChart(const QString &name, int fullScale, bool bands, QWidget *parent = nullptr);
    // The values oldest first, and the texts the latest of them are told by (up to toldValues).
    void setValues(const QList<int> &values, const QStringList &labels);
    const QList<int> &values() const { return m_values; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_full;
    bool m_bands;
    QList<int> m_values;
};

// 成績の記録: the attempts kept in the history, newest first, the totals and the section
// scores over them as charts, each slot's rate of right answers, and the commands to open an
// attempt's review, remove attempts, export them and print the 成績表.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // The columns of the table of rates.
    enum RateColumn { RateSlotColumn, RateSheetColumn, RateColumn, RateCountColumn, RateColumns };

    // history: where the attempts are read from; it outlives the window. A history that is not
    // enabled (--no-history) shows only a line saying so.
    explicit HistoryWindow(History &history, QWidget *parent = nullptr);

    // Reads the attempts again and redraws.
    void reload();

    // The commands, as the buttons run them; the removals ask first.
    void openSelectedReview();
    void removeSelected();
    void removeAll();
    void exportCsv();
    void print();
    void exportPdf();

    // The 成績表 as it is printed, onto any printer or PDF file.
    void printReport(QPrinter &printer) const;
    QString reportHtml() const;

    QLabel *lbl状態 = nullptr;
    QTableView *tbl成績 = nullptr;
    ProgressChart *grf合計 = nullptr;
    std::array<ProgressChart *, paperSections.size()> grf大問{};
    QTableWidget *tbl正答率 = nullptr;
    QPushButton *cmd解答解説 = nullptr;
    QPushButton *cmd削除 = nullptr;
    QPushButton *cmd全削除 = nullptr;
    QPushButton *cmdCSV = nullptr;
    QPushButton *cmd印刷 = nullptr;
    QPushButton *cmdPDF = nullptr;

    AttemptTableModel &model() { return m_model; }

Q_SIGNALS:
    // The student chose an attempt: its 解答・解説 are to be shown as it was marked.
    void reviewRequested(const varn::AttemptRecord &record);

private:
    std::optional<qint64> selectedId() const;
    void updateCommands();
    bool confirm(const QString &question);

    History &m_history;
    AttemptTableModel m_model;
    std::vector<SlotRate> m_rates;
};

} // namespace varn
