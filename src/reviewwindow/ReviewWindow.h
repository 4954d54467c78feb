#pragma once

#include "DocumentView.h"
#include "Explanations.h"
#include "PaperKey.h"
#include "Retake.h"
#include "ScoredSheet.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace varn {

// By section, from 第1問.
using SectionScores = std::vector<int>;

// The score of each section as a column chart, each column's value written above it. Painted
// with the screen's own resolution, so it is as sharp as the text beside it.
class SectionChart : public QWidget {
    Q_OBJECT
public:
    // The sections of the key's paper, named by its outline, whose scores it shows.
    SectionChart(const AnswerKey &key, const PaperOutline &paper, QWidget *parent = nullptr);
    void setScores(const SectionScores &scores);
    const std::optional<SectionScores> &scores() const { return m_scores; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AnswerKey &m_key;
    const PaperOutline &m_paper;
    std::optional<SectionScores> m_scores;
};

// 解答・解説: after Score, the total and each section's score, how many answers were right and
// wrong with and without 自信なし, every slot with the boxes ticked, the right answer, its mark and
// whether it was answered unsure, and the 解説 of every question; for a 解き直し, which slots were
// open and how many of them are now right. It shows what Score marked and never marks anything
// itself; it asks, by retakeRequested, for a 解き直し of what it shows.
class ReviewWindow : public QWidget {
    Q_OBJECT
public:
    // The columns of the table of slots.
    enum Column {
        SlotColumn,
        SheetTabColumn,
        TickedColumn,
        AnswerColumn,
        PointsColumn,
        ScoredColumn,
        MarkColumn,
        ConfidenceColumn,
        ColumnCount
    };

    // The review of sheets marked against the key, at the paper of the outline (neither null),
    // with its paper's 解説.
    ReviewWindow(std::shared_ptr<const AnswerKey> key, std::shared_ptr<const PaperOutline> paper,
                 const Explanations &explanations);

    const AnswerKey &key() const { return *m_key; }
    const PaperOutline &paper() const { return *m_paper; }

    // Shows what Score marked; the table keeps its filter.
    void showScoredSheet(const ScoredSheet &scored);
    // What it shows; none before the first.
    const std::optional<ScoredSheet> &scoredSheet() const { return m_scored; }

    QLabel *lbl合計 = nullptr;
    std::vector<QLabel *> lbl大問; // lbl第1問, lbl第2問 … one a section
    SectionChart *grf大問別得点 = nullptr;
    QCheckBox *chk誤答のみ = nullptr;
    // With chk誤答のみ: the unsure rows; both checked show the rows that are either.
    QCheckBox *unsureOnly = nullptr;
    // The answered slots by right or wrong and sure or unsure; in a 解き直し, its open ones.
    QLabel *rightSureCount = nullptr;
    QLabel *rightUnsureCount = nullptr;
    QLabel *wrongUnsureCount = nullptr;
    QLabel *wrongSureCount = nullptr; // 思い込み: the first to go over
    // Which slots a 解き直し opened and how many are now right; hidden for a full attempt.
    QLabel *retakeSummary = nullptr;
    QPushButton *retakeWrong = nullptr;
    QPushButton *retakeWrongAndUnsure = nullptr;
    QTableWidget *tbl解答 = nullptr;
    DocumentView *txt解説 = nullptr;

    static QString anchorOfSlot(int slot);

Q_SIGNALS:
    // The student asked for a 解き直し of the sheet shown.
    void retakeRequested(varn::RetakeKind kind);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildScoreSheet();
    QLayout *buildCounts();
    void showCounts();
    void buildTable();
    void buildExplanations(const Explanations &explanations);
    void applyFilter();

    std::shared_ptr<const AnswerKey> m_key;
    std::shared_ptr<const PaperOutline> m_paper;
    std::optional<ScoredSheet> m_scored;
};

} // namespace varn
