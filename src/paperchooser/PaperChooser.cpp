/*
 * A dialog that lists papers loaded on a worker thread and lets the user choose one or add one
 * from a file. Adding runs as a chain of steps: addPaper reads the paper and calls installPaper
 * with false on a thread, then checked either reports the outcome or asks first. After a yes,
 * install calls installPaper again with true, and installed reports the result and reloads the
 * list with the new paper selected. While m_adding is set, choose, cancel and add do nothing;
 * finishAdding clears it and emits addFinished. Messages open without blocking, through tell.
 */
#include "PaperChooser.h"

#include "Look.h"
#include "PaperTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace varn {

namespace {

QString native(const QString &path)
{
    // Paths in messages are shown with the platform's separators.
    return QDir::toNativeSeparators(path);
}

} // namespace

PaperChooser::PaperChooser(Loader load, const QString &currentId, QWidget *parent)
    : QDialog(parent), m_load(std::move(load)), m_currentId(currentId), m_model(this)
{
    setWindowTitle(QStringLiteral("問題を選ぶ"));
    setFont(designFont(gothic, 9));

    auto *tableLabel = new QLabel(QStringLiteral("問題の一覧(&L)"), this);
    tblPapers = new QTableView(this);
    tblPapers->setObjectName(QStringLiteral("tblPapers"));
    tblPapers->setAccessibleName(QStringLiteral("問題の一覧"));
    tblPapers->setModel(&m_model);
    tblPapers->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPapers->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPapers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPapers->setTabKeyNavigation(false);
    tblPapers->setWordWrap(false);
    tblPapers->verticalHeader()->hide();
    // Each row is the font's height plus 8 pixels.
    tblPapers->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    tblPapers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column is first sized to its contents; the title column then stretches to take the
    // rest of the width.
    tblPapers->horizontalHeader()->setSectionResizeMode(PaperListModel::TitleColumn,
                                                        QHeaderView::Stretch);
    // The buddy lets the label's &L mnemonic move focus to the table.
    tableLabel->setBuddy(tblPapers);

    lblHidden = new QLabel(this);
    lblHidden->setObjectName(QStringLiteral("lblHidden"));
    lblHidden->setWordWrap(true);
    lblHidden->hide();

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    cmdChoose = new QPushButton(QStringLiteral("選ぶ(&S)"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdChoose->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdAdd = new QPushButton(QStringLiteral("ファイルから追加(&F)…"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));

    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdAdd);
    commands->addStretch();
    commands->addWidget(cmdChoose);
    commands->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tableLabel);
    layout->addWidget(tblPapers, 1);
    layout->addWidget(lblHidden);
    layout->addWidget(lblStatus);
    layout->addLayout(commands);

    setTabOrder(tblPapers, cmdChoose);
    setTabOrder(cmdChoose, cmdCancel);
    setTabOrder(cmdCancel, cmdAdd);

    // Enter reaches the default button through the dialog; a double click chooses as it does.
    connect(tblPapers, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(cmdChoose, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addFromFile(); });
    connect(tblPapers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    // Each watcher's finished signal is handled on the dialog's thread, so results reach the
    // widgets only here.
    connect(&m_loading, &QFutureWatcher<std::vector<PaperChoice>>::finished, this,
            [this] { showPapers(); });
    connect(&m_checking, &QFutureWatcher<Checked>::finished, this,
            [this] { checked(m_checking.result()); });
    connect(&m_installing, &QFutureWatcher<PaperInstall>::finished, this, [this] {
        // Moving the paper out clears the member before the next install, while the local pointer
        // keeps the paper alive for the call.
        const std::shared_ptr<const Paper> paper = std::move(m_installingPaper);
        installed(m_installing.result(), *paper);
    });

    // The first load selects the current paper once the list arrives.
    reload(m_currentId);
    tblPapers->setFocus(Qt::OtherFocusReason);
    resize(640, 320);
    if (!parent)
        centreOn(this);
}

void PaperChooser::reload(const QString &selectId)
{
    // With no id given, the currently selected paper's id is kept across the reload; with no
    // selection, it is left empty.
    if (selectId.isEmpty()) {
        const QModelIndexList rows = tblPapers->selectionModel()->selectedRows();
        m_selectAfterLoad =
            rows.isEmpty() ? QString() : m_model.papers()[std::size_t(rows.first().row())].entry.id;
    } else {
        m_selectAfterLoad = selectId;
    }
    m_waitingForList = true;
    setStatus(QStringLiteral("読み込み中…"));
    tblPapers->setAccessibleDescription(QStringLiteral("読み込み中…"));
    // A new reading replaces one still under way, whose list is not shown.
    m_loading.setFuture(QtConcurrent::run([load = m_load] { return load(); }));
    updateCommands();
}

void PaperChooser::showPapers()
{
    m_waitingForList = false;
    m_model.setPapers(m_loading.result());
    const QStringList hiding = m_model.hidingTexts();
    lblHidden->setText(hiding.join(QLatin1Char('\n')));
    lblHidden->setVisible(!hiding.isEmpty());
    // When rowOf finds nothing, row 0 is used. For an empty list 0 < 0 is false, so nothing is
    // selected.
    const int row = m_model.rowOf(m_selectAfterLoad).value_or(0);
    if (row < m_model.rowCount()) {
        const QModelIndex index = m_model.index(row, PaperListModel::TitleColumn);
        tblPapers->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        tblPapers->scrollTo(index);
    }
    // Shows the pending status and clears it, so an "added" message appears once, alongside the
    // list it refers to.
    setStatus(std::exchange(m_statusAfterLoad, QString()));
    updateCommands();
    Q_EMIT loaded();
}

void PaperChooser::updateCommands()
{
    const QModelIndexList rows = tblPapers->selectionModel()->selectedRows();
    // Choosing needs a selected row; all three buttons are disabled while a paper is being added.
    cmdChoose->setEnabled(!rows.isEmpty() && !m_adding);
    cmdCancel->setEnabled(!m_adding);
    cmdAdd->setEnabled(!m_adding);
    // While loading, the "読み込み中…" description set by reload is kept.
    if (!isLoading())
        tblPapers->setAccessibleDescription(rows.isEmpty() ? QString()
                                                           : m_model.rowText(rows.first().row()));
}

void PaperChooser::setStatus(const QString &text)
{
    lblStatus->setText(text);
    // Hidden when empty, so the label takes no room.
    lblStatus->setVisible(!text.isEmpty());
}

void PaperChooser::accept()
{
    const QModelIndexList rows = tblPapers->selectionModel()->selectedRows();
    // The default button and a double click both come here, so an empty or unselected list and an
    // add in progress are both ignored.
    if (m_adding || rows.isEmpty())
        return;
    // A table row is also the paper's index in papers().
    m_chosen = m_model.papers()[std::size_t(rows.first().row())].entry;
    QDialog::accept();
}

void PaperChooser::reject()
{
    if (m_adding)
        return;
    // A cancelled dialog leaves no choice behind.
    m_chosen.reset();
    QDialog::reject();
}

void PaperChooser::addFromFile()
{
    if (m_adding)
        return;
    // Opened without blocking; WA_DeleteOnClose deletes the dialog once it closes.
    auto *dialog = new QFileDialog(this, QStringLiteral("問題をファイルから追加"), QDir::homePath(),
                                   QStringLiteral("問題 (*.varnpaper paper.json)"));
    dialog->setObjectName(QStringLiteral("addDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A paper written as a folder is chosen by its paper.json, and taken whole.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &file) {
        const QFileInfo info(file);
        // A paper.json stands for its whole folder; any other file is added as it is.
        addPaper(info.fileName() == QLatin1String("paper.json") ? info.absolutePath()
                                                                : info.absoluteFilePath());
    });
    dialog->open();
}

void PaperChooser::addPaper(const QString &source)
{
    if (m_adding)
        return;
    // Set before the thread starts, so a second call returns early.
    m_adding = true;
    updateCommands();
    setStatus(QStringLiteral("「%1」を確かめています…").arg(native(source)));
    // Only source is captured; the worker never touches the dialog.
    m_checking.setFuture(QtConcurrent::run([source] {
        Checked result{source, {}, {}, {}};
        std::variant<Paper, PaperFaults> read = readPaper(source);
        // A paper with faults goes no further; checked reports its faults.
        if (auto *faults = std::get_if<PaperFaults>(&read)) {
            result.faults = std::move(*faults);
            return result;
        }
        // Shared and const, so the message box's handler and the install thread use this same
        // paper without copying it.
        result.paper = std::make_shared<const Paper>(std::get<Paper>(std::move(read)));
        result.install = installPaper(source, *result.paper, false);
        return result;
    }));
}

void PaperChooser::checked(const Checked &result)
{
    // No paper means the read failed.
    if (!result.paper) {
        tell(QMessageBox::Warning,
             QStringLiteral("「%1」には次の誤りがあるため、追加しませんでした。")
                 .arg(native(result.source)),
             faultsText(result.faults));
        finishAdding({});
        return;
    }
    const Paper &paper = *result.paper;
    // Only these two outcomes ask first; every other outcome goes straight to installed.
    switch (result.install.result) {
    case PaperInstall::Result::AlreadyInstalled:
        askBeforeAdding(
            result,
            QStringLiteral("ID「%1」の問題は、すでに追加されています。「%2」で置き換えますか。")
                .arg(paper.id, paper.title),
            QStringLiteral("追加されている問題: %1").arg(native(result.install.path)));
        return;
    case PaperInstall::Result::SystemId:
        askBeforeAdding(result,
                        QStringLiteral("ID「%1」は、システムの問題と同じです。「%2」を追加すると、"
                                       "一覧にはシステムの問題の代わりにこの問題が表示されます。"
                                       "追加しますか。")
                            .arg(paper.id, paper.title),
                        QStringLiteral("システムの問題: %1").arg(native(result.install.path)));
        return;
    case PaperInstall::Result::Installed:
    case PaperInstall::Result::BuiltInId:
    case PaperInstall::Result::Failed:
        break;
    }
    installed(result.install, paper);
}

void PaperChooser::askBeforeAdding(const Checked &result, const QString &question,
                                   const QString &informative)
{
    QMessageBox *box =
        tell(QMessageBox::Question, question, informative, QMessageBox::Yes | QMessageBox::No);
    // Defaulting to No means Enter never replaces a paper.
    box->setDefaultButton(QMessageBox::No);
    connect(box, &QMessageBox::finished, this,
            [this, source = result.source, paper = result.paper](int answer) {
                if (answer == QMessageBox::Yes) {
                    install(source, paper);
                } else {
                    // No clears the status and ends adding with an empty path.
                    setStatus({});
                    finishAdding({});
                }
            });
}

void PaperChooser::install(const QString &source, const std::shared_ptr<const Paper> &paper)
{
    setStatus(QStringLiteral("「%1」を追加しています…").arg(paper->title));
    // Kept so that the finished handler can pass the paper on to installed.
    m_installingPaper = paper;
    m_installing.setFuture(
        QtConcurrent::run([source, paper] { return installPaper(source, *paper, true); }));
}

void PaperChooser::installed(const PaperInstall &outcome, const Paper &paper)
{
    switch (outcome.result) {
    case PaperInstall::Result::Installed:
        m_statusAfterLoad = QStringLiteral("「%1」を追加しました。").arg(paper.title);
        // finishAdding emits the new path before the reload, and the reload selects the new paper.
        finishAdding(outcome.path);
        reload(paper.id);
        tblPapers->setFocus(Qt::OtherFocusReason);
        // Added all the same: what reads but may not show or mark as the teacher meant.
        if (!paper.warnings.isEmpty())
            tell(QMessageBox::Information,
                 QStringLiteral("「%1」を追加しました。次の点が意図どおりか確かめてください。")
                     .arg(paper.title),
                 faultsText(paper.warnings));
        return;
    case PaperInstall::Result::BuiltInId:
        tell(QMessageBox::Warning,
             QStringLiteral("「%1」のID「%2」は内蔵の問題と同じため、追加できません。")
                 .arg(paper.title, paper.id),
             QStringLiteral("問題のIDは、ほかの問題と違うものにしてください。"));
        break;
    case PaperInstall::Result::AlreadyInstalled: // asked before; another copy added it since
        tell(QMessageBox::Warning,
             QStringLiteral("ID「%1」の問題は、すでに追加されています。").arg(paper.id),
             native(outcome.path));
        break;
    case PaperInstall::Result::SystemId: // only when not replacing, and this one replaces
        break;
    case PaperInstall::Result::Failed:
        tell(QMessageBox::Critical,
             QStringLiteral("「%1」を追加できませんでした。").arg(paper.title),
             QStringLiteral("%1\n%2").arg(native(outcome.path), outcome.error));
        break;
    }
    // Every outcome except Installed clears the status and ends adding with an empty path.
    setStatus({});
    finishAdding({});
}

void PaperChooser::finishAdding(const QString &path)
{
    m_adding = false;
    updateCommands();
    // path is empty unless a paper was installed.
    Q_EMIT addFinished(path);
}

QMessageBox *PaperChooser::tell(QMessageBox::Icon icon, const QString &text,
                                const QString &informative, QMessageBox::StandardButtons buttons)
{
    // Opened, not run: the dialog keeps answering while the student reads it.
    auto *box = new QMessageBox(icon, windowTitle(), text, buttons, this);
    box->setInformativeText(informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open returns at once, so askBeforeAdding can connect to finished; the box deletes itself
    // once it closes.
    box->open();
    return box;
}

} // namespace varn
