#include "HistoryWindow.h"

#include "AnswerSheet.h"
#include "HistoryTexts.h"
#include "Look.h"
#include "ScoreBand.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace varn {

namespace {

QString sectionName(int section)
{
    return QStringLiteral("第%1問").arg(section);
}

// A score band's scores, lowest and highest, as the pass-line windows take them.
std::pair<int, int> bandRange(std::size_t at)
{
    const ScoreBand &band = scoreBands[at];
    if (band.test == ScoreBand::Test::EqualTo)
        return {band.threshold, band.threshold};
    const int high = at == 0 ? ExamPaper::fullScore : scoreBands[at - 1].threshold - 1;
    return {band.threshold, high};
}

QString rangeText(std::pair<int, int> range)
{
    return range.first == range.second ? QString::number(range.first)
                                       : QStringLiteral("%1–%2").arg(range.first).arg(range.second);
}

QString rateText(const SlotRate &rate)
{
    if (!rate.attempts)
        return QStringLiteral("—");
    return QStringLiteral("%1%").arg(qRound(rate.rate() * 100));
}

QString timeUsedText(const AttemptRow &record)
{
    const QString used = durationText(record.timeUsed);
    return record.timedOut ? used + QStringLiteral("（時間切れ）") : used;
}

QTableWidgetItem *rateCell(const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

// The table of attempts.

AttemptRow AttemptRow::of(const AttemptRecord &record)
{
    return {record.id,       record.startedAt, record.scoredAt, record.timeLimit,
            record.timeUsed, record.timedOut,  record.total,    record.sections};
}

void AttemptTableModel::setAttempts(std::vector<AttemptRow> attempts)
{
    beginResetModel();
    m_attempts = std::move(attempts);
    endResetModel();
}

int AttemptTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_attempts.size());
}

int AttemptTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString AttemptTableModel::whenText(const AttemptRow &record)
{
    const QDateTime when = record.startedAt.value_or(record.scoredAt).toLocalTime();
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QVariant AttemptTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AttemptRow &record = m_attempts[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::UserRole)
        return record.id;
    if (role == Qt::TextAlignmentRole)
        return column == WhenColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                    : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case WhenColumn:
        return whenText(record);
    case TimeLimitColumn:
        return timeLimitText(record.timeLimit);
    case TimeUsedColumn:
        return timeUsedText(record);
    case TotalColumn:
        return QString::number(record.total);
    default:
        if (column >= FirstSectionColumn && column < ColumnCount)
            return QString::number(
                record.sections[static_cast<std::size_t>(column - FirstSectionColumn)]);
    }
    return {};
}

QVariant AttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case WhenColumn:
        return QStringLiteral("日時");
    case TimeLimitColumn:
        return QStringLiteral("試験時間");
    case TimeUsedColumn:
        return QStringLiteral("所要時間");
    case TotalColumn:
        return QStringLiteral("合計");
    default:
        return sectionName(section - FirstSectionColumn + 1);
    }
}

// The charts.

ProgressChart::ProgressChart(const QString &name, int fullScale, bool bands, QWidget *parent)
    : QWidget(parent), m_name(name), m_full(std::max(1, fullScale)), m_bands(bands)
{
    setAccessibleName(name);
    // Reached by Tab, so that a screen reader reads its values.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(bands ? 160 : 72);
    setSizePolicy(QSizePolicy::Expanding, bands ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    setValues({}, {});
}

QSize ProgressChart::sizeHint() const
{
    return m_bands ? QSize(420, 220) : QSize(150, 80);
}

void ProgressChart::setValues(const QList<int> &values, const QStringList &labels)
{
    m_values = values;
    if (values.isEmpty()) {
        setAccessibleDescription(QStringLiteral("記録はありません"));
    } else {
        const qsizetype first = std::max<qsizetype>(0, values.size() - toldValues);
        // The labels belong to the latest values.
        const qsizetype offset = values.size() - labels.size();
        QStringList told;
        for (qsizetype i = first; i < values.size(); ++i) {
            const QString label = i >= offset ? labels.at(i - offset) : QString();
            told << QStringLiteral("%1 %2点").arg(label).arg(values.at(i)).trimmed();
        }
        QString text =
            QStringLiteral("%1回、古い順に ").arg(values.size()) + told.join(QStringLiteral("、"));
        if (first > 0)
            text = QStringLiteral("%1回のうち最近の%2回: ").arg(values.size()).arg(toldValues) +
                   told.join(QStringLiteral("、"));
        setAccessibleDescription(text);
    }
    update();
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const qreal left = metrics.horizontalAdvance(QString::number(m_full)) + 8;
    const qreal right = m_bands ? metrics.horizontalAdvance(QStringLiteral("80–99")) + 10 : 6;
    // A small chart names itself, with its latest value, on a line above the plot.
    const qreal top = m_bands ? line / 2.0 + 2 : line + 2;
    const QRectF plot = QRectF(rect()).adjusted(left, top, -right, -(line / 2.0 + 2));
    const auto yOf = [&](qreal value) { return plot.bottom() - plot.height() * value / m_full; };

    painter.fillRect(plot, pal.color(QPalette::Base));
    if (m_bands) {
        // The pass-line bands, the highest the most strongly shaded, each named by its scores.
        const std::array<int, 6> alphas{96, 72, 54, 38, 24, 14};
        QColor shade = pal.color(QPalette::Highlight);
        for (std::size_t at = 0; at < scoreBands.size(); ++at) {
            const auto [low, high] = bandRange(at);
            const qreal top = yOf(std::min<qreal>(high + 0.5, m_full));
            const qreal bottom = yOf(std::max<qreal>(low - 0.5, 0));
            shade.setAlpha(alphas[at]);
            painter.fillRect(QRectF(plot.left(), top, plot.width(), bottom - top), shade);
            painter.setPen(pal.color(QPalette::Text));
            const qreal middle = (top + bottom) / 2;
            painter.drawText(QRectF(plot.right() + 4, middle - line / 2.0, right - 4, line),
                             Qt::AlignLeft | Qt::AlignVCenter, rangeText({low, high}));
        }
    }
    // The scale: its ends and its middle.
    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    painter.drawRect(plot);
    painter.setPen(pal.color(QPalette::Text));
    for (const int value : {0, m_full / 2, m_full}) {
        painter.drawText(QRectF(0, yOf(value) - line / 2.0, left - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    if (m_values.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("記録なし"));
    } else {
        const qsizetype n = m_values.size();
        const auto xOf = [&](qsizetype i) {
            return n == 1 ? plot.center().x() : plot.left() + plot.width() * qreal(i) / (n - 1);
        };
        QPainterPath path;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF point(xOf(i), yOf(std::clamp(m_values.at(i), 0, m_full)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        const QColor ink = pal.color(QPalette::WindowText);
        // Smoothing only while the points stand apart: a line through a thousand attempts is a
        // column of pixels each, and smoothing it costs most of the window's drawing.
        const qreal apart = n > 1 ? plot.width() / qreal(n - 1) : plot.width();
        painter.setRenderHint(QPainter::Antialiasing, apart >= 3);
        painter.setPen(QPen(ink, m_bands ? 2 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Points while there is room to tell them apart.
        if (apart >= 6) {
            painter.setBrush(ink);
            const qreal r = m_bands ? 3 : 2;
            for (qsizetype i = 0; i < n; ++i)
                painter.drawEllipse(QPointF(xOf(i), yOf(std::clamp(m_values.at(i), 0, m_full))), r,
                                    r);
        }
    }
    if (!m_bands) {
        painter.setPen(pal.color(QPalette::Text));
        const QString latest =
            m_values.isEmpty() ? m_name : QStringLiteral("%1 %2").arg(m_name).arg(m_values.last());
        painter.drawText(QRectF(plot.left(), 0, plot.width(), line), Qt::AlignLeft | Qt::AlignTop,
                         latest);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = pal.color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// The window.

HistoryWindow::HistoryWindow(History &history, QWidget *parent)
    : QWidget(parent), m_history(history), m_model(this)
{
    setWindowTitle(QStringLiteral("成績の記録"));
    setFont(designFont(gothic, 9));

    lbl状態 = new QLabel(this);
    lbl状態->setObjectName(QStringLiteral("lbl状態"));
    lbl状態->setWordWrap(true);
    lbl状態->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *tableLabel = new QLabel(QStringLiteral("成績の一覧(&T)"), this);
    tbl成績 = new QTableView(this);
    tbl成績->setObjectName(QStringLiteral("tbl成績"));
    tbl成績->setAccessibleName(QStringLiteral("成績の一覧"));
    tbl成績->setModel(&m_model);
    tbl成績->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbl成績->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl成績->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl成績->setTabKeyNavigation(false);
    tbl成績->setWordWrap(false);
    tbl成績->verticalHeader()->hide();
    tbl成績->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    tbl成績->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every row's texts have the same widths: a few rows measure them as well as a thousand.
    tbl成績->horizontalHeader()->setResizeContentsPrecision(20);
    tableLabel->setBuddy(tbl成績);

    cmd解答解説 = new QPushButton(QStringLiteral("解答・解説(&K)"), this);
    cmd削除 = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmd全削除 = new QPushButton(QStringLiteral("すべて削除(&L)"), this);
    cmdCSV = new QPushButton(QStringLiteral("CSVに書き出す(&E)"), this);
    cmd印刷 = new QPushButton(QStringLiteral("印刷(&P)"), this);
    cmdPDF = new QPushButton(QStringLiteral("PDFに書き出す(&F)"), this);

    grf合計 = new ProgressChart(QStringLiteral("合計点の推移"), ExamPaper::fullScore, true, this);
    grf合計->setObjectName(QStringLiteral("grf合計"));
    auto *totalLabel = new QLabel(QStringLiteral("合計点の推移（背景は合格ラインの帯）"), this);
    auto *sectionsLabel = new QLabel(QStringLiteral("大問別得点の推移"), this);
    auto *sections = new QGridLayout;
    for (const PaperSection &section : paperSections) {
        auto *chart =
            new ProgressChart(sectionName(section.number), sectionFullScore(section), false, this);
        chart->setObjectName(QStringLiteral("grf第%1問").arg(section.number));
        chart->setAccessibleName(QStringLiteral("%1の得点の推移（%2点満点）")
                                     .arg(sectionName(section.number))
                                     .arg(sectionFullScore(section)));
        const int at = section.number - 1;
        sections->addWidget(chart, at / 3, at % 3);
        grf大問[static_cast<std::size_t>(at)] = chart;
    }

    auto *ratesLabel = new QLabel(QStringLiteral("設問別の正答率（低い順）(&S)"), this);
    tbl正答率 = new QTableWidget(ExamPaper::slotCount, RateColumns, this);
    tbl正答率->setObjectName(QStringLiteral("tbl正答率"));
    tbl正答率->setAccessibleName(QStringLiteral("設問別の正答率"));
    tbl正答率->setHorizontalHeaderLabels({QStringLiteral("解答番号"), QStringLiteral("解答用紙"),
                                          QStringLiteral("正答率"), QStringLiteral("正解／回数")});
    tbl正答率->verticalHeader()->hide();
    tbl正答率->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tbl正答率->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl正答率->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl正答率->setTabKeyNavigation(false);
    tbl正答率->setWordWrap(false);
    for (int row = 0; row < ExamPaper::slotCount; ++row)
        for (int column = 0; column < RateColumns; ++column)
            tbl正答率->setItem(
                row, column,
                rateCell(QString(), column == RateSheetColumn ? Qt::AlignLeft : Qt::AlignCenter));
    ratesLabel->setBuddy(tbl正答率);

    auto *commands = new QHBoxLayout;
    commands->addWidget(cmd解答解説);
    commands->addWidget(cmd削除);
    commands->addWidget(cmd全削除);
    commands->addStretch();
    commands->addWidget(cmdCSV);
    commands->addWidget(cmd印刷);
    commands->addWidget(cmdPDF);

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(tableLabel);
    leftColumn->addWidget(tbl成績, 1);
    leftColumn->addWidget(totalLabel);
    leftColumn->addWidget(grf合計, 1);
    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(sectionsLabel);
    rightColumn->addLayout(sections);
    rightColumn->addWidget(ratesLabel);
    rightColumn->addWidget(tbl正答率, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(leftColumn, 3);
    body->addLayout(rightColumn, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl状態);
    layout->addLayout(body, 1);
    layout->addLayout(commands);

    setTabOrder(tbl成績, cmd解答解説);
    setTabOrder(cmd解答解説, cmd削除);
    setTabOrder(cmd削除, cmd全削除);
    setTabOrder(cmd全削除, grf合計);
    QWidget *previous = grf合計;
    for (ProgressChart *chart : grf大問) {
        setTabOrder(previous, chart);
        previous = chart;
    }
    setTabOrder(previous, tbl正答率);
    setTabOrder(tbl正答率, cmdCSV);
    setTabOrder(cmdCSV, cmd印刷);
    setTabOrder(cmd印刷, cmdPDF);

    connect(tbl成績, &QTableView::activated, this, [this] { openSelectedReview(); });
    connect(cmd解答解説, &QPushButton::clicked, this, [this] { openSelectedReview(); });
    connect(cmd削除, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(cmd全削除, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(cmdCSV, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(cmd印刷, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdPDF, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(&m_history, &History::changed, this, [this] { reload(); });

    reload();
    connect(tbl成績->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    tbl成績->setFocus(Qt::OtherFocusReason);
    resize(1000, 720);
    centreOn(this);
}

void HistoryWindow::reload()
{
    const std::optional<qint64> selected = tbl成績 ? selectedId() : std::nullopt;
    std::vector<AttemptRow> attempts;
    {
        const std::vector<AttemptRecord> records = m_history.attempts().value;
        attempts.reserve(records.size());
        for (const AttemptRecord &record : records)
            attempts.push_back(AttemptRow::of(record));
    }
    m_rates = m_history.slotRates().value;

    // The charts run oldest to newest, the table newest first.
    QList<int> totals;
    std::array<QList<int>, paperSections.size()> sectionValues;
    QStringList labels; // of the latest, which the charts tell
    for (auto it = attempts.rbegin(); it != attempts.rend(); ++it) {
        totals << it->total;
        if (attempts.rend() - it <= ProgressChart::toldValues)
            labels << AttemptTableModel::whenText(*it);
        for (std::size_t s = 0; s < sectionValues.size(); ++s)
            sectionValues[s] << it->sections[s];
    }
    grf合計->setValues(totals, labels);
    for (std::size_t s = 0; s < grf大問.size(); ++s)
        grf大問[s]->setValues(sectionValues[s], labels);

    for (int row = 0; row < int(m_rates.size()) && row < ExamPaper::slotCount; ++row) {
        const SlotRate &rate = m_rates[static_cast<std::size_t>(row)];
        tbl正答率->item(row, RateSlotColumn)->setText(QString::number(rate.slot));
        tbl正答率->item(row, RateSheetColumn)->setText(sheetTabCaption(rate.slot));
        tbl正答率->item(row, RateColumn)->setText(rateText(rate));
        tbl正答率->item(row, RateCountColumn)
            ->setText(QStringLiteral("%1／%2").arg(rate.right).arg(rate.attempts));
    }
    tbl正答率->resizeColumnsToContents();

    m_model.setAttempts(std::move(attempts));
    if (selected) {
        for (int row = 0; row < m_model.rowCount(); ++row) {
            if (m_model.attempts()[static_cast<std::size_t>(row)].id == *selected)
                tbl成績->selectRow(row);
        }
    }
    if (!tbl成績->currentIndex().isValid() && m_model.rowCount() > 0)
        tbl成績->setCurrentIndex(m_model.index(0, 0));

    QStringList lines;
    if (!m_history.isEnabled()) {
        lines << QStringLiteral("成績の記録はオフです（--no-history）。解答は記録されません。");
    } else {
        lines << statusLines(m_history);
        lines << (m_model.rowCount() == 0
                      ? QStringLiteral("まだ記録はありません。採点すると、ここに記録されます。")
                      : QStringLiteral("%1回の記録。").arg(m_model.rowCount()));
        lines
            << QStringLiteral("記録のファイル: %1").arg(QDir::toNativeSeparators(m_history.file()));
    }
    lbl状態->setText(lines.join(QLatin1Char('\n')));
    updateCommands();
}

std::optional<qint64> HistoryWindow::selectedId() const
{
    const QModelIndexList rows = tbl成績->selectionModel()->selectedRows();
    const QModelIndex index = rows.isEmpty() ? tbl成績->currentIndex() : rows.first();
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return std::nullopt;
    return m_model.attempts()[static_cast<std::size_t>(index.row())].id;
}

void HistoryWindow::updateCommands()
{
    const bool any = m_model.rowCount() > 0;
    const bool writable = !m_history.isReadOnly();
    cmd解答解説->setEnabled(any && selectedId());
    cmd削除->setEnabled(any && writable && selectedId());
    cmd全削除->setEnabled(any && writable);
    cmdCSV->setEnabled(any);
    cmd印刷->setEnabled(any);
    cmdPDF->setEnabled(any);
}

void HistoryWindow::openSelectedReview()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    if (const std::optional<AttemptRecord> record = m_history.attempt(*id).value)
        Q_EMIT reviewRequested(*record);
}

bool HistoryWindow::confirm(const QString &question)
{
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void HistoryWindow::removeSelected()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    const int row = tbl成績->currentIndex().row();
    const QString when =
        row >= 0 && row < m_model.rowCount()
            ? AttemptTableModel::whenText(m_model.attempts()[static_cast<std::size_t>(row)])
            : QString();
    if (confirm(QStringLiteral("%1 の記録を削除しますか？").arg(when)))
        m_history.remove(*id);
}

void HistoryWindow::removeAll()
{
    if (m_model.rowCount() == 0)
        return;
    if (confirm(QStringLiteral("%1回の記録をすべて削除しますか？元には戻せません。")
                    .arg(m_model.rowCount())))
        m_history.removeAll();
}

void HistoryWindow::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("CSVに書き出す"), QDir::home().filePath(QStringLiteral("varn.csv")),
        QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const HistoryOutcome outcome = m_history.exportCsv(path); !outcome)
        QMessageBox::warning(this, windowTitle(), failureText(*outcome.failure()));
}

void HistoryWindow::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printReport(printer);
}

void HistoryWindow::exportPdf()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PDFに書き出す"), QDir::home().filePath(QStringLiteral("varn.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printReport(printer);
}

QString HistoryWindow::reportHtml() const
{
    const auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    QString html =
        QStringLiteral("<h2>成績表</h2><p>%1回の記録（%2 現在）</p>")
            .arg(m_model.rowCount())
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (int column = 0; column < AttemptTableModel::ColumnCount; ++column)
        html += QStringLiteral("<th>%1</th>")
                    .arg(escaped(
                        m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
    html += QStringLiteral("</tr>");
    for (int row = 0; row < m_model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < AttemptTableModel::ColumnCount; ++column)
            html += QStringLiteral("<td>%1</td>")
                        .arg(escaped(
                            m_model.data(m_model.index(row, column), Qt::DisplayRole).toString()));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><h3>設問別の正答率（低い順）</h3>"
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                           "<tr><th>解答番号</th><th>解答用紙</th><th>正答率</th>"
                           "<th>正解／回数</th></tr>");
    for (const SlotRate &rate : m_rates) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4／%5</td></tr>")
                    .arg(rate.slot)
                    .arg(escaped(sheetTabCaption(rate.slot)), rateText(rate))
                    .arg(rate.right)
                    .arg(rate.attempts);
    }
    html += QStringLiteral("</table>");
    return html;
}

void HistoryWindow::printReport(QPrinter &printer) const
{
    QTextDocument document;
    document.setDefaultFont(designFont(gothic, 9));
    document.setHtml(reportHtml());
    document.print(&printer);
}

} // namespace varn
