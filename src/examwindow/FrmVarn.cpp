#include "FrmVarn.h"

#include "ClientArea.h"
#include "Look.h"
#include "ProgramFolder.h"
#include "Twips.h"
#include "WindowNames.h"

#include <QAction>
#include <QMenuBar>

namespace varn {

namespace {

// Every event reaches its handler through the program's dispatcher.
template <typename Sender, typename Signal>
void onEvent(const Dispatcher &dispatcher, Sender *sender, Signal signal, FrmVarn *form,
             void (FrmVarn::*handler)())
{
    QObject::connect(sender, signal, form, [&dispatcher, form, handler] {
        dispatcher.run([form, handler] { (form->*handler)(); });
    });
}

} // namespace

FrmVarn::FrmVarn(ExamWindowContext context) : m_context(std::move(context))
{
    setObjectName(windowNames::exam);
    // A paper from a file is named, so that the student knows which paper is on screen; the
    // designed paper keeps its designed caption.
    QString title = isDesigned() ? QStringLiteral("問題 （Varn）")
                                 : QStringLiteral("問題 （Varn） — %1").arg(paper().title);
    // A 解き直し says so, and how many slots it opens.
    if (attempt().retake())
        title += QStringLiteral(" — 解き直し（%1問）").arg(attempt().openSlotCount());
    setWindowTitle(title);
    setFont(designFont(gothic, 9));

    QWidget *client = createClientArea(this, [this] { loadQuestionDocument(); });
    setCentralWidget(client);
    buildMenus();
    buildLeftColumn(client);
    buildQuestionPaper(client);
    buildAnswerSheet(client);
    showRetake();

    MMControl1 = new MultimediaControl(m_context.soundDevice, client);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    MMControl1->setGeometry(twipsRect(0, 8280, 3540, 375));
    MMControl1->hide();

    tmr時間 = new Timer(this);
    tmr時間->setObjectName(QStringLiteral("tmr時間"));
    tmr時間->setInterval(1000);

    // The question text lives on the paper's first page, as the boxes live on the sheet's pages.
    QWidget::setTabOrder(cmdスタート, stbVarn);
    QWidget::setTabOrder(stbVarn, Scriptlet1);
    // Each figure, on its own page, follows the question text's place; the page shown holds one.
    QWidget *lastOfPaper = Scriptlet1;
    for (const auto &[number, figure] : m_pictures) {
        QWidget::setTabOrder(lastOfPaper, figure);
        lastOfPaper = figure;
    }
    QWidget::setTabOrder(lastOfPaper, cmd得点);
    QWidget::setTabOrder(cmd得点, cmd合格率);
    QWidget::setTabOrder(cmd合格率, SSTab1);

    // Client area 11880 x 8310 twips below the menu bar, centred on the screen.
    resize(twipsSize(11880, 8310) + QSize(0, menuBar()->sizeHint().height()));
    centreOn(this);
    cmdスタート->setFocus(Qt::OtherFocusReason);

    wireEvents();
}

FrmVarn::~FrmVarn() = default;

void FrmVarn::wireEvents()
{
    const Dispatcher &d = m_context.dispatcher;
    onEvent(d, cmdスタート, &QPushButton::clicked, this, &FrmVarn::cmdスタート_Click);
    onEvent(d, cmd得点, &QPushButton::clicked, this, &FrmVarn::cmd得点_Click);
    onEvent(d, cmd合格率, &QPushButton::clicked, this, &FrmVarn::cmd合格率_Click);
    onEvent(d, tmr時間, &QTimer::timeout, this, &FrmVarn::tmr時間_Timer);
    onEvent(d, mnuAbout, &QAction::triggered, this, &FrmVarn::mnuAbout_Click);
    onEvent(d, mnuExit, &QAction::triggered, this, &FrmVarn::mnuExit_Click);
    onEvent(d, mnuReview, &QAction::triggered, this, &FrmVarn::mnuReview_Click);
    onEvent(d, mnuTimeOther, &QAction::triggered, this, &FrmVarn::mnuTimeOther_Click);
    for (const auto &offered : m_timeItems) {
        const ExamTime time = offered.first;
        connect(offered.second, &QAction::triggered, this, [this, time] {
            m_context.dispatcher.run([this, time] { attempt().setTimeChoice(time); });
        });
    }
    onEvent(d, mnuHistory, &QAction::triggered, this, &FrmVarn::mnuHistory_Click);
    onEvent(d, mnuPaper, &QAction::triggered, this, &FrmVarn::mnuPaper_Click);
    onEvent(d, mnuPrint, &QAction::triggered, this, &FrmVarn::mnuPrint_Click);

    // The review opens only once the attempt has been marked, and the boxes show its ticks
    // however they change.
    Attempt *shown = &attempt();
    connect(shown, &Attempt::scored, mnuReview, [this] { mnuReview->setEnabled(true); });
    connect(shown, &Attempt::markingCleared, mnuReview, [this] { mnuReview->setEnabled(false); });
    // The time is chosen between attempts, not while the clock runs.
    showTimeChoice();
    connect(shown, &Attempt::timeChoiceChanged, this, [this] { showTimeChoice(); });
    // So is the paper.
    connect(shown, &Attempt::started, mnuTime, [this] {
        mnuTime->menuAction()->setEnabled(false);
        mnuPaper->setEnabled(false);
    });
    connect(shown, &Attempt::stopped, mnuTime, [this] {
        mnuTime->menuAction()->setEnabled(true);
        mnuPaper->setEnabled(true);
    });
    // A student who listens is told the time left at a few times, not every minute.
    lbl秒->setReadOutWhen([this] { return attempt().countdown().isToldTime(); });
    connect(shown, &Attempt::tickChanged, this, [this](int slot, int index, bool ticked) {
        const auto at = static_cast<std::size_t>(slot - 1);
        if (m_frames[at] && m_chkVarn[at].contains(index))
            m_chkVarn[at].item(index)->setChecked(ticked);
    });
    // 自信なし shows on the slot's tab, by sight and to a reader, whether its page is made or not.
    connect(shown, &Attempt::unsureChanged, this, [this](int slot, bool unsure) {
        if (chk自信なし.contains(slot))
            chk自信なし.item(slot)->setChecked(unsure);
        SSTab1->setTabFlagged(slot - 1, unsure);
        SSTab1->setTabNote(slot - 1, QStringLiteral("自信なし"), unsure);
    });
}

void FrmVarn::showRetake()
{
    if (!attempt().retake())
        return;
    // A locked slot's tab is greyed and says why, so that the open ones are found at a glance.
    for (int n = 1; n <= attempt().slotCount(); ++n) {
        if (!attempt().isOpen(n)) {
            SSTab1->setTabDimmed(n - 1, true);
            SSTab1->setTabNote(n - 1, QStringLiteral("解き直しの対象外"), true);
        }
    }
    // A reader reaching the sheet hears which slots can be answered.
    SSTab1->setAccessibleDescription(retakeSlotsText());
}

QString FrmVarn::retakeSlotsText() const
{
    if (!attempt().retake())
        return {};
    QStringList open;
    QStringList locked;
    for (int n = 1; n <= attempt().slotCount(); ++n)
        (attempt().isOpen(n) ? open : locked) << SSTab1->tabCaption(n - 1);
    // The shorter list is named, so that a few slots left out of many are heard quickly too.
    const QString count = QStringLiteral("解き直し（%1問）").arg(open.size());
    if (open.size() <= locked.size())
        return count + QStringLiteral("：") + open.join(QStringLiteral("、"));
    return count + QStringLiteral("、対象外：") + locked.join(QStringLiteral("、"));
}

QString FrmVarn::ProgramFolder() const
{
    return withTrailingSeparator(m_context.programFolder);
}

QGroupBox *FrmVarn::frame(int slot)
{
    if (slot < 1 || slot > attempt().slotCount())
        return nullptr;
    buildSheetPage(slot);
    return m_frames[static_cast<std::size_t>(slot - 1)];
}

ControlArray<CheckBox> &FrmVarn::chkVarn(int slot)
{
    if (slot < 1 || slot > attempt().slotCount())
        throw RuntimeError(RuntimeError::NoSuchElement,
                           QStringLiteral("コントロール 'chkVarn%1' は存在しません。").arg(slot));
    buildSheetPage(slot);
    return m_chkVarn[static_cast<std::size_t>(slot - 1)];
}

} // namespace varn
