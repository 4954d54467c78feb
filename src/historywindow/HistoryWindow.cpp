#include "HistoryWindow.h"

#include "Announcement.h"
#include "DateTimeText.h"
#include "HistoryReport.h"
#include "HistoryTexts.h"
#include "Look.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace varn {

HistoryWindow::HistoryWindow(History &history, PaperOutline current, std::vector<ScoreRange> bands,
                             QWidget *parent)
    : QWidget(parent), m_history(history), m_current(std::move(current)),
      m_currentBands(std::move(bands)), m_paperId(m_current.id), m_model(this), m_rateModel(this)
{
    setWindowTitle(QStringLiteral("成績の記録"));
    setFont(designFont(gothic, 9));

    lbl状態 = new QLabel(this);
    lbl状態->setObjectName(QStringLiteral("lbl状態"));
    lbl状態->setWordWrap(true);
    lbl状態->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *paperLabel = new QLabel(QStringLiteral("問題(&Q)"), this);
    paperSelector = new QComboBox(this);
    paperSelector->setObjectName(QStringLiteral("paperSelector"));
    paperSelector->setAccessibleName(QStringLiteral("成績を表示する問題"));
    paperSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    paperLabel->setBuddy(paperSelector);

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
    retakeWrong = new QPushButton(QStringLiteral("間違えた問題を解き直す(&W)"), this);
    retakeWrong->setObjectName(QStringLiteral("retakeWrong"));
    retakeWrongAndUnsure = new QPushButton(QStringLiteral("間違いと自信なしを解き直す(&N)"), this);
    retakeWrongAndUnsure->setObjectName(QStringLiteral("retakeWrongAndUnsure"));
    cmd削除 = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmd全削除 = new QPushButton(QStringLiteral("すべて削除(&L)"), this);
    cmdCSV = new QPushButton(QStringLiteral("CSVに書き出す(&E)"), this);
    cmd印刷 = new QPushButton(QStringLiteral("印刷(&P)"), this);
    cmdPDF = new QPushButton(QStringLiteral("PDFに書き出す(&F)"), this);

    grf合計 = new ProgressChart(QStringLiteral("合計点の推移"), m_current.fullScore(), true, this);
    grf合計->setObjectName(QStringLiteral("grf合計"));
    // Named, with its bands, by each reload.
    totalLabel = new QLabel(this);
    auto *sectionsLabel = new QLabel(QStringLiteral("大問別得点の推移"), this);
    m_sectionCharts = new QGridLayout;

    auto *ratesLabel = new QLabel(QStringLiteral("設問別の正答率（低い順）(&S)"), this);
    tbl正答率 = new QTableView(this);
    tbl正答率->setObjectName(QStringLiteral("tbl正答率"));
    tbl正答率->setAccessibleName(QStringLiteral("設問別の正答率"));
    tbl正答率->setModel(&m_rateModel);
    tbl正答率->verticalHeader()->hide();
    tbl正答率->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tbl正答率->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl正答率->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl正答率->setTabKeyNavigation(false);
    tbl正答率->setWordWrap(false);
    ratesLabel->setBuddy(tbl正答率);

    auto *commands = new QHBoxLayout;
    commands->addWidget(cmd解答解説);
    commands->addWidget(retakeWrong);
    commands->addWidget(retakeWrongAndUnsure);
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
    rightColumn->addLayout(m_sectionCharts);
    rightColumn->addWidget(ratesLabel);
    rightColumn->addWidget(tbl正答率, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(leftColumn, 3);
    body->addLayout(rightColumn, 2);
    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(paperSelector);
    paperRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl状態);
    layout->addLayout(paperRow);
    layout->addLayout(body, 1);
    layout->addLayout(commands);

    makeSectionCharts(m_current);

    connect(paperSelector, &QComboBox::activated, this, [this](int index) {
        const QString id = paperSelector->itemData(index).toString();
        if (id != m_paperId) {
            m_paperId = id;
            reload();
        }
    });
    connect(tbl成績, &QTableView::activated, this, [this] { openSelectedReview(); });
    connect(cmd解答解説, &QPushButton::clicked, this, [this] { openSelectedReview(); });
    connect(retakeWrong, &QPushButton::clicked, this,
            [this] { retakeSelected(RetakeKind::Wrong); });
    connect(retakeWrongAndUnsure, &QPushButton::clicked, this,
            [this] { retakeSelected(RetakeKind::WrongAndUnsure); });
    connect(cmd削除, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(cmd全削除, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(cmdCSV, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(cmd印刷, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdPDF, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(&m_history, &History::changed, this, [this] { reload(); });
    connect(&m_history, &History::waitingChanged, this, [this] { reload(); });
    // Another copy of the program writes to the same file: this window follows.
    m_watch.setInterval(watchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (m_history.changedElsewhere())
            reload();
    });
    if (m_history.isEnabled())
        m_watch.start();

    reload();
    connect(tbl成績->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    tbl成績->setFocus(Qt::OtherFocusReason);
    resize(1000, 720);
    centreOn(this);
}

void HistoryWindow::showPaper(PaperOutline current, std::vector<ScoreRange> bands)
{
    m_current = std::move(current);
    m_currentBands = std::move(bands);
    m_paperId = m_current.id;
    reload();
}

void HistoryWindow::listPapers(const std::vector<PaperSummary> &papers)
{
    struct Listed {
        QString id;
        QString title;
        QString counts;
    };
    std::vector<Listed> listed;
    listed.reserve(papers.size() + 2);
    for (const PaperSummary &paper : papers)
        listed.push_back(
            {paper.id, paper.title,
             QStringLiteral("%1回、最高%2点").arg(paper.attempts).arg(paper.bestTotal)});
    // The exam's paper first when it has no attempts yet, and the one shown, which may have
    // just lost its last.
    for (const auto &paper :
         {std::pair(m_paperId, m_outline.title), std::pair(m_current.id, m_current.title)}) {
        const QString &id = paper.first;
        if (std::none_of(listed.begin(), listed.end(), [&](const Listed &l) { return l.id == id; }))
            listed.insert(listed.begin(), {id, paper.second, QStringLiteral("記録なし")});
    }
    std::vector<std::pair<QString, QString>> items; // text, id
    for (const Listed &paper : listed) {
        // Two papers of one title are told apart by their ids.
        const bool shared = std::count_if(listed.begin(), listed.end(), [&](const Listed &l) {
                                return l.title == paper.title;
                            }) > 1;
        const QString name = shared || paper.title.isEmpty()
                                 ? QStringLiteral("%1（%2）").arg(paper.title, paper.id).trimmed()
                                 : paper.title;
        items.push_back({QStringLiteral("%1 — %2").arg(name, paper.counts), paper.id});
    }
    // Made again only when it changed: a student reading the list keeps their place.
    bool same = paperSelector->count() == int(items.size());
    for (int i = 0; same && i < paperSelector->count(); ++i)
        same = paperSelector->itemText(i) == items[std::size_t(i)].first &&
               paperSelector->itemData(i).toString() == items[std::size_t(i)].second;
    const QSignalBlocker quiet(paperSelector);
    if (!same) {
        paperSelector->clear();
        for (const auto &[text, id] : items)
            paperSelector->addItem(text, id);
    }
    paperSelector->setCurrentIndex(paperSelector->findData(m_paperId));
}

void HistoryWindow::makeSectionCharts(const PaperOutline &outline)
{
    const auto sameCharts = [&] {
        if (grf大問.size() != std::size_t(outline.sectionCount()))
            return false;
        for (std::size_t s = 0; s < grf大問.size(); ++s) {
            if (grf大問[s]->property("section") != outline.sectionTitles.at(qsizetype(s)) ||
                grf大問[s]->property("fullScore") != outline.sectionFullScores[s])
                return false;
        }
        return true;
    };
    if (sameCharts())
        return;
    for (ProgressChart *chart : grf大問)
        delete chart;
    grf大問.clear();
    for (int s = 0; s < outline.sectionCount(); ++s) {
        const QString title = outline.sectionTitles.at(s);
        const int full = outline.sectionFullScores[std::size_t(s)];
        auto *chart = new ProgressChart(title, full, false, this);
        chart->setProperty("section", title);
        chart->setProperty("fullScore", full);
        chart->setObjectName(QStringLiteral("grf第%1問").arg(s + 1));
        chart->setAccessibleName(
            QStringLiteral("%1の得点の推移（%2点満点）").arg(title, QString::number(full)));
        m_sectionCharts->addWidget(chart, s / 3, s % 3);
        grf大問.push_back(chart);
    }
    orderTabs();
}

void HistoryWindow::orderTabs()
{
    setTabOrder(paperSelector, tbl成績);
    setTabOrder(tbl成績, cmd解答解説);
    setTabOrder(cmd解答解説, retakeWrong);
    setTabOrder(retakeWrong, retakeWrongAndUnsure);
    setTabOrder(retakeWrongAndUnsure, cmd削除);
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
}

void HistoryWindow::reload()
{
    const std::optional<qint64> selected = tbl成績 ? selectedId() : std::nullopt;
    std::vector<AttemptRow> attempts;
    std::optional<PaperOutline> newest;
    std::vector<SlotRate> rates;
    {
        HistoryRead<std::vector<PaperSummary>> papers = m_history.papers();
        HistoryRead<std::vector<AttemptRecord>> read = m_history.paperAttempts(m_paperId);
        HistoryRead<std::vector<SlotRate>> rateRead = m_history.paperSlotRates(m_paperId);
        m_readFailure = papers.failure ? papers.failure
                        : read.failure ? read.failure
                                       : rateRead.failure;
        // Those that wait for the file are the newest, and shown as such.
        const std::vector<AttemptRecord> &waiting = m_history.waiting();
        attempts.reserve(read.value.size() + waiting.size());
        std::for_each(waiting.rbegin(), waiting.rend(), [&](const AttemptRecord &record) {
            if (record.paper.id != m_paperId)
                return;
            if (!newest)
                newest = record.paper;
            attempts.push_back(AttemptRow::of(record, true));
        });
        if (!newest && !read.value.empty())
            newest = read.value.front().paper;
        for (const AttemptRecord &record : read.value)
            attempts.push_back(AttemptRow::of(record));
        rates = std::move(rateRead.value);
        if (newest) {
            m_outline = *newest;
        } else {
            // The exam's paper as it is on screen; another as it was named while it had
            // attempts.
            if (m_paperId == m_current.id)
                m_outline = m_current;
            else
                m_outline = {m_paperId, m_outline.id == m_paperId ? m_outline.title : QString(),
                             {},        {},
                             {},        {}};
        }
        listPapers(papers.value);
    }
    // Every slot of the paper is listed, those no attempt answered too.
    for (int n = 1; n <= m_outline.slotCount(); ++n) {
        if (std::none_of(rates.begin(), rates.end(),
                         [n](const SlotRate &r) { return r.slot == n; }))
            rates.push_back({n, 0, 0});
    }
    sortWeakestFirst(rates);
    m_rateModel.setTabs(m_outline.tabs);
    m_rateModel.setRates(std::move(rates));
    makeSectionCharts(m_outline);
    // The bands are the exam's paper's as it is now: a paper's earlier version, or another
    // paper, is shown on its own scale without them.
    const bool banded = m_outline.identity == m_current.identity && !m_currentBands.empty();
    grf合計->setScale(m_outline.fullScore() > 0 ? m_outline.fullScore() : m_current.fullScore(),
                      banded ? m_currentBands : std::vector<ScoreRange>());
    totalLabel->setText(banded ? QStringLiteral("合計点の推移（背景は合格ラインの帯）")
                               : QStringLiteral("合計点の推移"));

    // Each 解き直し under the attempt it came from.
    attempts = nestedRetakes(std::move(attempts));

    // The charts run oldest to newest, the table newest first. They show the full attempts: a
    // 解き直し's total is what the sheet would score with those slots answered again.
    std::vector<AttemptRow> full;
    std::copy_if(attempts.begin(), attempts.end(), std::back_inserter(full),
                 [](const AttemptRow &row) { return !row.retake; });
    QList<int> totals;
    std::vector<QList<int>> sectionValues(grf大問.size());
    QStringList labels; // of the latest, which the charts tell
    for (auto it = full.rbegin(); it != full.rend(); ++it) {
        totals << it->total;
        if (full.rend() - it <= ProgressChart::toldValues)
            labels << dateTimeText(it->startedAt.value_or(it->scoredAt));
        for (std::size_t s = 0; s < sectionValues.size(); ++s)
            sectionValues[s] << (s < it->sections.size() ? it->sections[s] : 0);
    }
    grf合計->setValues(totals, labels);
    for (std::size_t s = 0; s < grf大問.size(); ++s)
        grf大問[s]->setValues(sectionValues[s], labels);

    tbl正答率->resizeColumnsToContents();

    m_model.setSections(m_outline.sectionTitles);
    m_model.setAttempts(std::move(attempts));
    if (selected) {
        for (int row = 0; row < m_model.rowCount(); ++row) {
            if (m_model.attempts()[static_cast<std::size_t>(row)].id == *selected)
                tbl成績->selectRow(row);
        }
    }
    if (!tbl成績->currentIndex().isValid() && m_model.rowCount() > 0)
        tbl成績->setCurrentIndex(m_model.index(0, 0));

    showStatus();
    updateCommands();
}

void HistoryWindow::showStatus()
{
    QStringList lines;
    if (!m_history.isEnabled()) {
        lines << QStringLiteral("成績の記録はオフです（--no-history）。解答は記録されません。");
    } else {
        if (!m_commandFailure.isEmpty())
            lines << m_commandFailure;
        lines << statusLines(m_history);
        if (m_readFailure)
            lines << failureText(*m_readFailure);
        lines << (m_model.rowCount() == 0
                      ? QStringLiteral("まだ記録はありません。採点すると、ここに記録されます。")
                      : QStringLiteral("%1回の記録。").arg(m_model.rowCount()));
        lines << QStringLiteral("記録のファイル: %1").arg(displayedPath(m_history.file()));
    }
    lbl状態->setText(lines.join(QLatin1Char('\n')));
}

void HistoryWindow::tell(const HistoryOutcome &outcome)
{
    m_commandFailure = outcome.failure() ? failureText(*outcome.failure()) : QString();
    showStatus();
    if (!m_commandFailure.isEmpty())
        announce(this, m_commandFailure);
}

std::optional<qint64> HistoryWindow::selectedId() const
{
    const QModelIndexList rows = tbl成績->selectionModel()->selectedRows();
    const QModelIndex index = rows.isEmpty() ? tbl成績->currentIndex() : rows.first();
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return std::nullopt;
    const AttemptRow &row = m_model.attempts()[static_cast<std::size_t>(index.row())];
    // One that waits for the file has no row there yet to open or remove.
    if (row.waiting)
        return std::nullopt;
    return row.id;
}

void HistoryWindow::updateCommands()
{
    const bool any = m_model.rowCount() > 0;
    const bool writable = !m_history.isReadOnly();
    cmd解答解説->setEnabled(any && selectedId());
    retakeWrong->setEnabled(any && selectedId());
    retakeWrongAndUnsure->setEnabled(any && selectedId());
    cmd削除->setEnabled(any && writable && selectedId());
    cmd全削除->setEnabled(any && writable);
    cmdCSV->setEnabled(any);
    cmd印刷->setEnabled(any);
    cmdPDF->setEnabled(any);
}

std::optional<AttemptRecord> HistoryWindow::readSelected()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return std::nullopt;
    const HistoryRead<std::optional<AttemptRecord>> read = m_history.paperAttempt(m_paperId, *id);
    if (read.failure) {
        tell(HistoryOutcome::failed(*read.failure));
    } else if (!read.value) {
        tell(HistoryOutcome::failed(
            {HistoryFailure::Kind::NotFound, HistoryFailure::Operation::Read, {}, {}}));
        reload();
    }
    return read.failure ? std::nullopt : read.value;
}

void HistoryWindow::openSelectedReview()
{
    if (const std::optional<AttemptRecord> record = readSelected())
        Q_EMIT reviewRequested(*record);
}

void HistoryWindow::retakeSelected(RetakeKind kind)
{
    if (const std::optional<AttemptRecord> record = readSelected())
        Q_EMIT retakeRequested(kind, *record);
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
    QString when;
    if (row >= 0 && row < m_model.rowCount()) {
        const AttemptRow &attempt = m_model.attempts()[static_cast<std::size_t>(row)];
        when = dateTimeText(attempt.startedAt.value_or(attempt.scoredAt));
    }
    if (confirm(QStringLiteral("%1 の記録を削除しますか？").arg(when)))
        tell(m_history.remove(*id));
}

void HistoryWindow::removeAll()
{
    if (m_model.rowCount() == 0)
        return;
    // Only the paper shown: its title says which.
    if (confirm(QStringLiteral("「%1」の%2回の記録をすべて削除しますか？元には戻せません。")
                    .arg(m_outline.title, QString::number(m_model.rowCount()))))
        tell(m_history.removePaper(m_paperId));
}

void HistoryWindow::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("CSVに書き出す"), QDir::home().filePath(QStringLiteral("varn.csv")),
        QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // The paper shown, as the window shows it: its own sections over their columns.
    const HistoryOutcome outcome = m_history.exportPaperCsv(path, m_paperId);
    tell(outcome);
    if (!outcome)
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
    return HistoryReport(m_outline.title, m_model, m_rateModel).html();
}

void HistoryWindow::printReport(QPrinter &printer) const
{
    HistoryReport(m_outline.title, m_model, m_rateModel).print(printer);
}

} // namespace varn
