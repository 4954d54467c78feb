/*
 * Builds the answer review window. It holds a score panel with per-section numbers and a column
 * chart, counts split by right or wrong and by confidence, two retake buttons, a filterable answer
 * table, and an explanation pane. The constructor lays out everything the answer key and paper
 * outline fix in advance. showScoredSheet then fills in one sheet, keeps a copy in m_scored, and
 * calls showCounts and applyFilter, which read that copy. A palette change replays showScoredSheet
 * so the red tints are recomputed. Activating a table row scrolls the pane to the anchor that
 * buildExplanations set on that slot's heading.
 */
#include "ReviewWindow.h"

#include "BoxCaption.h"
#include "Colours.h"
#include "Explanations.h"
#include "Look.h"
#include "PaperSections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace varn {

namespace {

// Colours are taken from the palette, so that the window reads as well under a dark theme as
// under a light one: a wrong answer is tinted towards red from the palette's own text and base.
const QColor red(255, 0, 0);

QColor wrongRowBackground(const QPalette &palette)
{
    // Mixes the palette's Base colour towards red by 0.12, so the tint stays light on a light
    // theme and dark on a dark one.
    return mixed(palette.color(QPalette::Base), red, 0.12);
}

// The contrast ratio of two colours, as accessibility guidance measures it.
qreal contrastRatio(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is linearised and then weighted. Adding 0.05 to both sides
    // keeps the ratio finite for black and bounds it between 1 for equal colours and 21.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](qreal v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const qreal la = luminance(a) + 0.05;
    const qreal lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The ×: as red as it can be while it stays readable on a wrong row (a ratio of 4.5 at least).
QColor wrongMarkColour(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor background = wrongRowBackground(palette);
    // Tries red shares from 8/12 down to 1/12 and returns the first that reaches 4.5 against the
    // wrong-row tint. If none of the eight passes, the plain text colour is used.
    for (int twelfths = 8; twelfths > 0; --twelfths) {
        const QColor colour = mixed(text, red, twelfths / 12.0);
        if (contrastRatio(colour, background) >= 4.5)
            return colour;
    }
    return text;
}

// Chart geometry in pixels: each column's width, the gap around every column, and the height of
// the bar area.
constexpr int columnWidth = 44;
constexpr int columnGap = 22;
constexpr int barAreaHeight = 96;

QString tickedText(const QList<int> &boxes)
{
    // An empty list shows なし. Otherwise the box captions run together with no separator.
    if (boxes.isEmpty())
        return QStringLiteral("なし");
    QString text;
    for (int box : boxes)
        text += boxCaption(box);
    return text;
}

// A sheet without unsure marks or open slots (one kept before there were any) is sure of every
// answer, every slot open.
bool isUnsure(const ScoredSheet &sheet, int row)
{
    const auto at = static_cast<std::size_t>(row);
    // A row past the end of the sheet's unsure list counts as sure.
    return at < sheet.unsure.size() && sheet.unsure[at];
}

bool isOpen(const ScoredSheet &sheet, int row)
{
    const auto at = static_cast<std::size_t>(row);
    // A row past the end of the open list counts as open, so an empty list opens every slot.
    return at >= sheet.open.size() || sheet.open[at];
}

std::vector<bool> unsureOf(const ScoredSheet &sheet)
{
    // Gives one flag per marked slot, with false wherever the sheet's own list is shorter. This is
    // the form retakeSlots takes.
    std::vector<bool> unsure(sheet.marking.slots.size(), false);
    for (std::size_t at = 0; at < unsure.size(); ++at)
        unsure[at] = isUnsure(sheet, int(at));
    return unsure;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *item = new QTableWidgetItem(text);
    // Cells can be selected but not edited, and the vertical alignment is always centred whatever
    // the caller passes.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

SectionChart::SectionChart(const AnswerKey &key, const PaperOutline &paper, QWidget *parent)
    : QWidget(parent), m_key(key), m_paper(paper)
{
    // The accessible description stays empty until setScores supplies the numbers.
    setAccessibleName(QStringLiteral("大問別得点のグラフ"));
}

QSize SectionChart::sizeHint() const
{
    // Width fits n columns with a gap before each one and after the last. Example: 5 sections give
    // 5*44 + 6*22 = 352. Height adds a text line above and below the bars plus 12 pixels.
    const int n = m_key.sectionCount();
    const int line = fontMetrics().height();
    return {n * columnWidth + (n + 1) * columnGap, barAreaHeight + 2 * line + 12};
}

void SectionChart::setScores(const SectionScores &scores)
{
    // Besides storing the scores, this writes them out as the accessible description, so a screen
    // reader hears each section's score and maximum. scores is indexed by section number minus 1.
    m_scores = scores;
    QStringList told;
    for (const KeySection &section : m_key.sections()) {
        told << QStringLiteral("%1 %2点 (%3点満点)")
                    .arg(m_paper.sectionTitle(section.number))
                    .arg(scores[static_cast<std::size_t>(section.number - 1)])
                    .arg(m_key.sectionFullScore(section.number));
    }
    setAccessibleDescription(told.join(QStringLiteral("、")));
    update();
}

void SectionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // The value above the column, the column, the section's name below it.
    const int barTop = line + 4;
    const int barBottom = barTop + barAreaHeight;
    // Centres the chart's preferred width within the widget. The result goes negative when the
    // widget is narrower.
    const int left = (width() - static_cast<int>(sizeHint().width())) / 2;

    painter.setPen(palette().color(QPalette::WindowText));
    const qreal baseline = barBottom + 0.5; // a one-pixel line on the pixel row below the columns
    painter.drawLine(QPointF(left + columnGap / 2.0, baseline),
                     QPointF(left + sizeHint().width() - columnGap / 2.0, baseline));
    for (const KeySection &section : m_key.sections()) {
        const int index = section.number - 1;
        // The x position comes from the section number, not the loop count. Example: section 3
        // starts at left + 22 + 2*66 = left + 154.
        const int x = left + columnGap + index * (columnWidth + columnGap);
        const QRect track(x, barTop, columnWidth, barAreaHeight);
        // Tracks and names are drawn even before any scores arrive, so an empty chart still shows
        // each section.
        painter.fillRect(track, palette().color(QPalette::Midlight));
        painter.drawText(QRect(x - columnGap / 2, barBottom + 4, columnWidth + columnGap, line),
                         Qt::AlignCenter, m_paper.sectionTitle(section.number));
        if (!m_scores)
            continue;
        const int score = (*m_scores)[static_cast<std::size_t>(index)];
        // full is at least 1, so a section worth 0 points does not divide by zero. The score is
        // clamped to 0..full. Example: 15 of 20 fills 72 of the 96 pixels.
        const int full = std::max(1, m_key.sectionFullScore(section.number));
        const qreal height = barAreaHeight * std::clamp(score, 0, full) / qreal(full);
        painter.fillRect(QRectF(x, barBottom - height, columnWidth, height),
                         palette().color(QPalette::Highlight));
        // The number above the column shows the unclamped score.
        painter.drawText(QRect(x - columnGap / 2, barTop - line - 2, columnWidth + columnGap, line),
                         Qt::AlignCenter, QString::number(score));
    }
}

// The build calls come before the connects below because they create the buttons, checkboxes,
// table and view that the connects use.
ReviewWindow::ReviewWindow(std::shared_ptr<const AnswerKey> key,
                           std::shared_ptr<const PaperOutline> paper,
                           const Explanations &explanations)
    : m_key(std::move(key)), m_paper(std::move(paper))
{
    setWindowTitle(QStringLiteral("解答・解説"));
    setFont(designFont(gothic, 9));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildScoreSheet());
    layout->addLayout(buildCounts());

    // Hidden until showCounts finds that the sheet is a retake.
    retakeSummary = new QLabel(this);
    retakeSummary->setObjectName(QStringLiteral("retakeSummary"));
    retakeSummary->setWordWrap(true);
    retakeSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    retakeSummary->hide();
    layout->addWidget(retakeSummary);

    auto *tableLabel = new QLabel(QStringLiteral("解答一覧(&T)"), this);
    unsureOnly = new QCheckBox(QStringLiteral("自信なしのみ表示(&U)"), this);
    // The description tells users that checking both filters shows the union, which is what
    // applyFilter does.
    unsureOnly->setObjectName(QStringLiteral("unsureOnly"));
    unsureOnly->setAccessibleDescription(
        QStringLiteral("誤答のみ表示と両方を選ぶと、誤答と自信なしの解答をどちらも表示します。"));
    chk誤答のみ = new QCheckBox(QStringLiteral("誤答のみ表示(&W)"), this);
    chk誤答のみ->setObjectName(QStringLiteral("chk誤答のみ"));
    // buildTable creates tbl解答, which the label's buddy, the layout and the connects all need.
    buildTable();
    tableLabel->setBuddy(tbl解答);

    auto *explanationsLabel = new QLabel(QStringLiteral("解説(&E)"), this);
    txt解説 = new DocumentView(this);
    txt解説->setObjectName(QStringLiteral("txt解説"));
    txt解説->setAccessibleName(QStringLiteral("解説"));
    explanationsLabel->setBuddy(txt解説);
    // The view must exist before this call, because buildExplanations parents its document to it.
    buildExplanations(explanations);

    auto *tableHeader = new QHBoxLayout;
    tableHeader->addWidget(tableLabel);
    tableHeader->addStretch();
    tableHeader->addWidget(unsureOnly);
    tableHeader->addWidget(chk誤答のみ);
    auto *tableColumn = new QVBoxLayout;
    tableColumn->addLayout(tableHeader);
    tableColumn->addWidget(tbl解答);
    auto *explanationsColumn = new QVBoxLayout;
    explanationsColumn->addWidget(explanationsLabel);
    explanationsColumn->addWidget(txt解説);
    auto *body = new QHBoxLayout;
    body->addLayout(tableColumn);
    // Stretch 1 gives any spare width to the explanations. The table keeps the minimum width set
    // in buildTable.
    body->addLayout(explanationsColumn, 1);
    layout->addLayout(body, 1);

    // Either filter toggle recomputes row visibility from m_scored.
    connect(chk誤答のみ, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(unsureOnly, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(retakeWrong, &QPushButton::clicked, this,
            [this] { Q_EMIT retakeRequested(RetakeKind::Wrong); });
    connect(retakeWrongAndUnsure, &QPushButton::clicked, this,
            [this] { Q_EMIT retakeRequested(RetakeKind::WrongAndUnsure); });
    // A row chosen in the table brings its question's 解説 into view.
    connect(tbl解答, &QTableWidget::cellActivated, this,
            [this](int row) { txt解説->scrollToAnchor(anchorOfSlot(row + 1)); });

    // Tab moves from the retake buttons to the filters, the table and then the explanations. Focus
    // starts on the table.
    setTabOrder(retakeWrong, retakeWrongAndUnsure);
    setTabOrder(retakeWrongAndUnsure, unsureOnly);
    setTabOrder(unsureOnly, chk誤答のみ);
    setTabOrder(chk誤答のみ, tbl解答);
    setTabOrder(tbl解答, txt解説);
    tbl解答->setFocus(Qt::OtherFocusReason);
    resize(980, 700);
    centreOn(this);
}

QString ReviewWindow::anchorOfSlot(int slot)
{
    // Shared by buildExplanations, which names each heading's anchor, and the cellActivated
    // handler, which passes row + 1. Example: activating row 0 scrolls to slot1.
    return QStringLiteral("slot%1").arg(slot);
}

QWidget *ReviewWindow::buildScoreSheet()
{
    auto *box = new QGroupBox(QStringLiteral("成績表"), this);
    box->setObjectName(QStringLiteral("grp成績表"));
    auto *numbers = new QGridLayout;
    numbers->setHorizontalSpacing(16);

    auto *totalName = new QLabel(QStringLiteral("合計"), box);
    lbl合計 = new QLabel(box);
    lbl合計->setObjectName(QStringLiteral("lbl合計"));
    lbl合計->setFont(designFont(gothic, 14.25, true));
    totalName->setFont(lbl合計->font());
    totalName->setBuddy(lbl合計);
    // The total sits on grid row 0, and each section sits on the row equal to its number.
    numbers->addWidget(totalName, 0, 0);
    numbers->addWidget(lbl合計, 0, 1);
    for (const KeySection &section : m_key->sections()) {
        auto *name = new QLabel(m_paper->sectionTitle(section.number), box);
        auto *value = new QLabel(box);
        value->setObjectName(QStringLiteral("lbl第%1問").arg(section.number));
        name->setBuddy(value);
        numbers->addWidget(name, section.number, 0);
        numbers->addWidget(value, section.number, 1);
        // lbl大問 is appended in key order and later indexed by section number minus 1, so the
        // sections are expected to be numbered 1, 2, 3 in order.
        lbl大問.push_back(value);
    }

    grf大問別得点 = new SectionChart(*m_key, *m_paper, box);
    grf大問別得点->setObjectName(QStringLiteral("grf大問別得点"));

    auto *row = new QHBoxLayout(box);
    row->addLayout(numbers);
    row->addSpacing(32);
    row->addWidget(grf大問別得点);
    row->addStretch();
    return box;
}

QLayout *ReviewWindow::buildCounts()
{
    // Each count beside its name, which a screen reader says with it.
    auto *counts = new QGridLayout;
    counts->setHorizontalSpacing(8);
    // count creates a caption and value pair, places it at grid columns 2*column and 2*column+1,
    // and returns the caption.
    const auto count = [this, counts](QLabel *&value, const char *member, const QString &name,
                                      int row, int column) {
        auto *label = new QLabel(name, this);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(member));
        value->setAccessibleName(name);
        label->setBuddy(value);
        counts->addWidget(label, row, column * 2);
        counts->addWidget(value, row, column * 2 + 1);
        return label;
    };
    // The pairs form a two-by-two table: row 0 holds right answers and row 1 wrong ones, with sure
    // on the left and unsure on the right.
    count(rightSureCount, "rightSureCount", QStringLiteral("正解（自信あり）"), 0, 0);
    count(rightUnsureCount, "rightUnsureCount", QStringLiteral("正解（自信なし）"), 0, 1);
    count(wrongUnsureCount, "wrongUnsureCount", QStringLiteral("不正解（自信なし）"), 1, 1);
    // Sure and still wrong: a belief to unlearn, named so and set in bold.
    QLabel *misbelief = count(wrongSureCount, "wrongSureCount",
                              QStringLiteral("不正解（自信あり）― 思い込み：まず見直す"), 1, 0);
    QFont bold = font();
    bold.setBold(true);
    misbelief->setFont(bold);
    wrongSureCount->setFont(bold);
    counts->setColumnMinimumWidth(2, 24);

    retakeWrong = new QPushButton(QStringLiteral("間違えた問題を解き直す(&R)"), this);
    retakeWrong->setObjectName(QStringLiteral("retakeWrong"));
    retakeWrongAndUnsure = new QPushButton(QStringLiteral("間違いと自信なしを解き直す(&N)"), this);
    retakeWrongAndUnsure->setObjectName(QStringLiteral("retakeWrongAndUnsure"));
    // Both buttons stay disabled until showCounts finds a slot that the retake would open.
    retakeWrong->setEnabled(false);
    retakeWrongAndUnsure->setEnabled(false);

    auto *row = new QHBoxLayout;
    row->addLayout(counts);
    row->addStretch();
    row->addWidget(retakeWrong, 0, Qt::AlignBottom);
    row->addWidget(retakeWrongAndUnsure, 0, Qt::AlignBottom);
    return row;
}

void ReviewWindow::buildTable()
{
    // One row per slot, and rows are indexed by slot number minus 1, so slots must be numbered
    // 1..slotCount.
    tbl解答 = new QTableWidget(m_key->slotCount(), ColumnCount, this);
    tbl解答->setObjectName(QStringLiteral("tbl解答"));
    tbl解答->setAccessibleName(QStringLiteral("解答一覧"));
    tbl解答->setHorizontalHeaderLabels({QStringLiteral("解答番号"), QStringLiteral("解答用紙"),
                                        QStringLiteral("あなたの解答"), QStringLiteral("正解"),
                                        QStringLiteral("配点"), QStringLiteral("得点"),
                                        QStringLiteral("正誤"), QStringLiteral("自信")});
    tbl解答->verticalHeader()->hide();
    tbl解答->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    tbl解答->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl解答->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table, the arrows move from cell to cell.
    tbl解答->setTabKeyNavigation(false);
    tbl解答->setWordWrap(false);

    for (const AnswerSlot &slot : m_key->slots()) {
        const int row = slot.number - 1;
        tbl解答->setItem(row, SlotColumn, cell(QString::number(slot.number)));
        tbl解答->setItem(row, SheetTabColumn, cell(m_paper->tab(slot.number), Qt::AlignLeft));
        // Cells that depend on the answers start empty and are filled by showScoredSheet. Creating
        // them now means item() never returns null there.
        tbl解答->setItem(row, TickedColumn, cell(QString()));
        tbl解答->setItem(row, AnswerColumn, cell(boxCaption(slot.correctChoice)));
        tbl解答->setItem(row, PointsColumn, cell(QString::number(slot.points)));
        tbl解答->setItem(row, ScoredColumn, cell(QString()));
        tbl解答->setItem(row, MarkColumn, cell(QString()));
        tbl解答->setItem(row, ConfidenceColumn, cell(QString()));
    }
    tbl解答->resizeColumnsToContents();
    QHeaderView *header = tbl解答->horizontalHeader();
    for (int column = 0; column < ColumnCount; ++column)
        header->resizeSection(column, header->sectionSize(column) + 12);
    // The keyboard starts at the first cell, with nothing selected until it moves.
    tbl解答->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // The minimum width covers every column plus the scroll bar and both frames, so no column is
    // cut off.
    tbl解答->setMinimumWidth(header->length() + tbl解答->verticalScrollBar()->sizeHint().width() +
                             2 * tbl解答->frameWidth());
}

void ReviewWindow::buildExplanations(const Explanations &explanations)
{
    // The document is parented to the view, so it is deleted along with it.
    auto *document = new QTextDocument(txt解説);
    document->setDefaultFont(font());
    QTextCursor cursor(document);

    QTextBlockFormat body;
    body.setBottomMargin(4);
    body.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
    const QTextCharFormat plain;

    QTextBlockFormat reason = body;
    reason.setLeftMargin(16);
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    bool first = true;
    for (const SlotExplanation &slot : explanations.slots) {
        QTextBlockFormat heading;
        heading.setHeadingLevel(2);
        // Every heading except the first gets a top gap of 14.
        heading.setTopMargin(first ? 0 : 14);
        heading.setBottomMargin(4);
        QTextCharFormat headingText = strong;
        headingText.setFontPointSize(font().pointSizeF() * 1.25);
        headingText.setAnchor(true);
        headingText.setAnchorNames({anchorOfSlot(slot.slot)});
        // The first heading reuses the document's existing empty block, so the text starts without
        // a leading blank line.
        if (first)
            cursor.setBlockFormat(heading);
        else
            cursor.insertBlock(heading);
        first = false;
        // Example: heading 問1 for slot 7 reads 問1（解答番号 7）. The heading text is 1.25 times the
        // window font size and carries the slot's anchor name.
        cursor.insertText(QStringLiteral("%1（解答番号 %2）").arg(slot.heading).arg(slot.slot),
                          headingText);

        // The right answer as the key gives it, whatever the text says.
        cursor.insertBlock(body, strong);
        cursor.insertText(
            QStringLiteral("正解　%1").arg(boxCaption(m_key->slot(slot.slot).correctChoice)),
            strong);
        for (const QString &paragraph : slot.paragraphs) {
            cursor.insertBlock(body, plain);
            cursor.insertText(paragraph, plain);
        }
        for (const SlotExplanation::WrongChoice &wrong : slot.wrong) {
            // Each wrong-choice note is a separate paragraph indented by 16.
            cursor.insertBlock(reason, plain);
            cursor.insertText(wrong.text, plain);
        }
    }
    txt解説->setDocument(document);
}

void ReviewWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The wrong answers' tints follow a new theme.
    if (event->type() == QEvent::PaletteChange && m_scored)
        showScoredSheet(*m_scored);
}

// Returns early, after a warning, for a sheet of another paper identity or with slot or ticked
// counts unlike the key's. Nothing in the window changes then. A sheet with no paper skips the
// identity test.
void ReviewWindow::showScoredSheet(const ScoredSheet &scored)
{
    // A sheet of another paper has other slots: the program shows it in a review of its own.
    if ((scored.paper && scored.paper->identity != m_paper->identity) ||
        static_cast<int>(scored.marking.slots.size()) != m_key->slotCount() ||
        static_cast<int>(scored.ticked.size()) != m_key->slotCount()) {
        qWarning("varn: a marking of %d slots is not one of this review's %d",
                 static_cast<int>(scored.marking.slots.size()), m_key->slotCount());
        return;
    }
    // The copy is what showCounts, applyFilter and a later palette change read.
    m_scored = scored;
    const SheetResult &marking = scored.marking;
    lbl合計->setText(QStringLiteral("%1 ／ %2 点").arg(marking.total).arg(m_key->fullScore()));
    const SectionScores sections = sectionScores(*m_key, marking);
    for (const KeySection &section : m_key->sections()) {
        const auto at = static_cast<std::size_t>(section.number - 1);
        // Labels are indexed by section number minus 1, in step with buildScoreSheet.
        lbl大問[at]->setText(QStringLiteral("%1 ／ %2 点")
                                 .arg(sections[at])
                                 .arg(m_key->sectionFullScore(section.number)));
    }
    grf大問別得点->setScores(sections);

    QFont markFont = font();
    markFont.setBold(true);
    for (const SlotResult &result : marking.slots) {
        // The row comes from each result's slot number, so results may arrive in any order.
        const int row = result.slot - 1;
        tbl解答->item(row, TickedColumn)
            ->setText(tickedText(scored.ticked[static_cast<std::size_t>(row)]));
        tbl解答->item(row, ScoredColumn)->setText(QString::number(result.pointsScored));
        QTableWidgetItem *mark = tbl解答->item(row, MarkColumn);
        mark->setText(result.scored ? QStringLiteral("○") : QStringLiteral("×"));
        // The accessible text makes screen readers say 正解 or 不正解 instead of reading the symbol.
        mark->setData(Qt::AccessibleTextRole,
                      result.scored ? QStringLiteral("正解") : QStringLiteral("不正解"));
        mark->setFont(result.scored ? font() : markFont);
        mark->setForeground(result.scored ? QBrush() : QBrush(wrongMarkColour(palette())));
        // Every cell of a wrong row gets the tint. A right row's cells are reset to the default
        // brush, which clears any tint left by an earlier sheet.
        for (int column = 0; column < ColumnCount; ++column) {
            tbl解答->item(row, column)
                ->setBackground(result.scored ? QBrush() : QBrush(wrongRowBackground(palette())));
        }
        QTableWidgetItem *confidence = tbl解答->item(row, ConfidenceColumn);
        if (!isOpen(scored, row)) {
            // Locked in a 解き直し: the earlier attempt's answer, not this one's.
            confidence->setText(QStringLiteral("—"));
            confidence->setData(Qt::AccessibleTextRole, QStringLiteral("解き直しの対象外"));
        } else {
            // isUnsure is false past the end of the sheet's list, so a sheet without unsure marks
            // shows あり in every row.
            confidence->setText(isUnsure(scored, row) ? QStringLiteral("なし")
                                                      : QStringLiteral("あり"));
            confidence->setData(Qt::AccessibleTextRole, isUnsure(scored, row)
                                                            ? QStringLiteral("自信なし")
                                                            : QStringLiteral("自信あり"));
        }
    }
    showCounts();
    applyFilter();
}

void ReviewWindow::showCounts()
{
    // Needs m_scored to be set, which showScoredSheet does before calling this. Closed slots are
    // not counted. Example: an open wrong answer marked unsure adds one to counts[0][1].
    const ScoredSheet &scored = *m_scored;
    int counts[2][2] = {}; // [right][unsure]
    QStringList opened;
    int openRight = 0;
    for (const SlotResult &result : scored.marking.slots) {
        const int row = result.slot - 1;
        if (!isOpen(scored, row))
            continue;
        ++counts[result.scored ? 1 : 0][isUnsure(scored, row) ? 1 : 0];
        opened << QString::number(result.slot);
        openRight += result.scored ? 1 : 0;
    }
    const auto shown = [](QLabel *label, int n) { label->setText(QStringLiteral("%1問").arg(n)); };
    shown(rightSureCount, counts[1][0]);
    shown(rightUnsureCount, counts[1][1]);
    shown(wrongUnsureCount, counts[0][1]);
    shown(wrongSureCount, counts[0][0]);

    // Fewer open slots than marked ones means the sheet is a retake. Example: with 3 of 30 slots
    // open and 2 of them right, the summary lists the three slot numbers, says 3 were re-answered,
    // and says 2 are right.
    const bool retake = int(opened.size()) < int(scored.marking.slots.size());
    retakeSummary->setVisible(retake);
    retakeSummary->setText(
        retake ? QStringLiteral("解き直し：解答番号 %1 の%2問を解き直し、そのうち%3問が正解です。"
                                "ほかの設問は前回の解答のまま採点しています。")
                     .arg(opened.join(QStringLiteral("、")))
                     .arg(opened.size())
                     .arg(openRight)
               : QString());

    const std::vector<bool> unsure = unsureOf(scored);
    // A button is enabled only if retakeSlots would open at least one slot for its kind.
    const auto anyOpen = [&](RetakeKind kind) {
        const std::vector<bool> open = retakeSlots(kind, scored.marking, unsure);
        return std::find(open.begin(), open.end(), true) != open.end();
    };
    retakeWrong->setEnabled(anyOpen(RetakeKind::Wrong));
    retakeWrongAndUnsure->setEnabled(anyOpen(RetakeKind::WrongAndUnsure));
}

void ReviewWindow::applyFilter()
{
    // A row shows when no filter is chosen, or when it is any of what the chosen ones show.
    const bool wrong = chk誤答のみ->isChecked() && m_scored;
    // Before any sheet arrives, m_scored is empty and both flags are false, so every row shows.
    const bool unsure = unsureOnly->isChecked() && m_scored;
    for (int row = 0; row < m_key->slotCount(); ++row) {
        const auto at = static_cast<std::size_t>(row);
        // Rows past the sheet's marked slots are always shown.
        if ((!wrong && !unsure) || at >= m_scored->marking.slots.size()) {
            tbl解答->setRowHidden(row, false);
            continue;
        }
        // With both filters checked a row shows if either holds. Example: a right but unsure row
        // shows, while a right and sure row is hidden.
        const bool shown =
            (wrong && !m_scored->marking.slots[at].scored) || (unsure && isUnsure(*m_scored, row));
        tbl解答->setRowHidden(row, !shown);
    }
}

} // namespace varn
