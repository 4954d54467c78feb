#pragma once

#include "AttemptRecord.h"
#include "AttemptTableModel.h"
#include "History.h"
#include "ProgressChart.h"
#include "SlotRateModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QPrinter;

namespace varn {

// 成績の記録: the attempts at one paper kept in the history, newest first with each 解き直し under
// the attempt it came from, the totals and the section scores over the full attempts as charts,
// each slot's rate of right answers and of 自信なし over them, and the commands to open an
// attempt's review, start a 解き直し of it, remove attempts, export them and print the 成績表. The
// paper is chosen among those in the history and the exam's own; its sections and tabs are those
// its attempts were recorded with, so that a paper no longer installed is shown as it was.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // The columns of the table of rates, as its model numbers them.
    enum RateColumn {
        RateSlotColumn = SlotRateModel::SlotColumn,
        RateSheetColumn = SlotRateModel::SheetColumn,
        RateColumn = SlotRateModel::RateColumn,
        RateCountColumn = SlotRateModel::CountColumn,
        RateUnsureColumn = SlotRateModel::UnsureColumn,
        RateColumns = SlotRateModel::ColumnCount
    };

    // history: where the attempts are read from; it outlives the window. A history that is not
    // enabled (--no-history) shows only a line saying so. current: the exam's paper, shown first.
    // bands: the exam's paper's pass-line bands, which its chart of totals shades (none for a
    // paper without).
    HistoryWindow(History &history, PaperOutline current, std::vector<ScoreRange> bands = {},
                  QWidget *parent = nullptr);

    // The exam's paper, shown at once and listed even with no attempts yet, with its tabs and
    // sections until an attempt names them, and its bands.
    void showPaper(PaperOutline current, std::vector<ScoreRange> bands = {});
    // The id of the paper shown.
    const QString &paperId() const { return m_paperId; }

    // Reads the attempts again and redraws.
    void reload();
    // How often the window looks for another copy's writes to the file.
    static constexpr int watchIntervalMs = 1000;

    // The commands, as the buttons run them; the removals ask first.
    void openSelectedReview();
    void retakeSelected(RetakeKind kind);
    void removeSelected();
    void removeAll();
    void exportCsv();
    void print();
    void exportPdf();

    // The 成績表 as it is printed, onto any printer or PDF file.
    void printReport(QPrinter &printer) const;
    QString reportHtml() const;

    QLabel *lbl状態 = nullptr;
    QComboBox *paperSelector = nullptr;
    QTableView *tbl成績 = nullptr;
    ProgressChart *grf合計 = nullptr;
    // A chart for each of the shown paper's sections.
    std::vector<ProgressChart *> grf大問;
    QTableView *tbl正答率 = nullptr;
    QPushButton *cmd解答解説 = nullptr;
    QPushButton *retakeWrong = nullptr;
    QPushButton *retakeWrongAndUnsure = nullptr;
    QPushButton *cmd削除 = nullptr;
    QPushButton *cmd全削除 = nullptr;
    QPushButton *cmdCSV = nullptr;
    QPushButton *cmd印刷 = nullptr;
    QPushButton *cmdPDF = nullptr;

    AttemptTableModel &model() { return m_model; }

Q_SIGNALS:
    // The student chose an attempt: its 解答・解説 are to be shown as it was marked.
    void reviewRequested(const varn::AttemptRecord &record);
    // The student asked for a 解き直し of the chosen attempt, as it was marked.
    void retakeRequested(varn::RetakeKind kind, const varn::AttemptRecord &record);

private:
    // The papers in the selector: those in the history and the exam's; the shown one chosen.
    void listPapers(const std::vector<PaperSummary> &papers);
    // A chart for each section of the outline, made again only when its sections change.
    void makeSectionCharts(const PaperOutline &outline);
    void orderTabs();
    std::optional<qint64> selectedId() const;
    // The chosen attempt with its slots, read again; none, told, when it cannot be.
    std::optional<AttemptRecord> readSelected();
    void updateCommands();
    bool confirm(const QString &question);
    // Shows what became of a command the student gave: a failure stays in the status until the
    // next command succeeds, and is told to a screen reader at once.
    void tell(const HistoryOutcome &outcome);
    void showStatus();

    History &m_history;
    PaperOutline m_current;                 // the exam's paper
    std::vector<ScoreRange> m_currentBands; // its pass-line bands
    QLabel *totalLabel = nullptr;           // names the chart of totals, and its bands
    QString m_paperId = m_current.id;       // the paper shown
    PaperOutline m_outline;                 // of the paper shown, as its newest attempt has it
    QGridLayout *m_sectionCharts = nullptr;
    AttemptTableModel m_model;
    SlotRateModel m_rateModel;
    QString m_commandFailure; // the last command that failed, in the student's words
    std::optional<HistoryFailure> m_readFailure; // why the last reading failed
    QTimer m_watch;                              // another copy's writes
};

} // namespace varn
