// The exam window's layout: every member with its caption, geometry, font and colour.
#include "AnswerSheet.h"
#include "BoxCaption.h"
#include "FrmVarn.h"
#include "Look.h"
#include "Twips.h"

#include <QActionGroup>
#include <QMenuBar>
#include <iterator>

namespace varn {

namespace {

const QColor readoutBackground(255, 128, 255);

// The answer sheet's width and each page's frame's, and where 自信なし stands beside the frame
// (twips).
constexpr int sheetWidth = 9735;
constexpr int frameWidth = sheetFrameWidth;
constexpr int unsureGap = 15;
constexpr int unsureTop = 240;
constexpr int unsureHeight = 495;

// What a slot's controls tell besides their own names: the slot, and whether a 解き直し keeps it.
QString slotDescription(int slot, bool open)
{
    return open ? QStringLiteral("解答番号 %1").arg(slot)
                : QStringLiteral("解答番号 %1、解き直しの対象外").arg(slot);
}

CommandButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &rect)
{
    auto *button = new CommandButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(designFont(gothic, 9, true));
    return button;
}

} // namespace

void FrmVarn::buildLeftColumn(QWidget *client)
{
    cmdスタート = makeButton(client, QStringLiteral("cmdスタート"), QStringLiteral("スタート"),
                             twipsRect(480, 1080, 1335, 495));
    Label1 = makeLabel(client, QStringLiteral("Label1"), QStringLiteral("あと　　　分"),
                       twipsRect(360, 1920, 1575, 375), 12, Qt::AlignRight, readoutBackground);
    lbl秒 = makeLabel(client, QStringLiteral("lbl秒"), QString(), twipsRect(960, 1920, 735, 375),
                      14.25, Qt::AlignHCenter, readoutBackground);
    cmd得点 = makeButton(client, QStringLiteral("cmd得点"), QStringLiteral("得　点"),
                         twipsRect(480, 3360, 1335, 495));
    // The designed paper's average, or what a paper says of its own; nothing when it says none.
    Label4 = makeLabel(client, QStringLiteral("Label4"),
                       isDesigned() ? QStringLiteral("（平均 55,91 点）") : paper().average,
                       twipsRect(240, 4080, 1815, 255), 9, Qt::AlignLeft);
    if (!isDesigned()) {
        // A paper's own words may be longer than the designed ones: a second line, above the
        // read-out.
        Label4->setWordWrap(true);
        Label4->setGeometry(twipsRect(240, 4080, 1815, 465));
        Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Label2 = makeLabel(client, QStringLiteral("Label2"), QStringLiteral("点"),
                       twipsRect(480, 4560, 1335, 375), 14.25, Qt::AlignRight, readoutBackground);
    lbl得点 = makeLabel(client, QStringLiteral("lbl得点"), QString(),
                        twipsRect(840, 4560, 540, 285), 14.25, Qt::AlignLeft, readoutBackground);
    lbl得点->setAutoSize(true);
    // Told with the bare number a screen reader reads, since the unit beside it is another label.
    lbl得点->setAccessibleDescription(QStringLiteral("得点"));
    // What the read-outs show is told as it changes, wherever the focus is. The clock is the
    // window's status, heard again on demand; the total is heard again on Score.
    lbl秒->setReadOut(QStringLiteral("あと %1 分"));
    lbl秒->setWindowStatus(true);
    lbl得点->setReadOut(QStringLiteral("得点 %1 点"), cmd得点);
    cmd合格率 = makeButton(client, QStringLiteral("cmd合格率"), QStringLiteral("合格率"),
                           twipsRect(480, 6000, 1335, 495));
    // The designed bands are the designed paper's: a paper without bands of its own has none.
    cmd合格率->setEnabled(isDesigned() || !paper().passLines.empty());
    // The read-outs stand above the labels they cover.
    lbl秒->raise();
    lbl得点->raise();
}

void FrmVarn::buildAnswerSheet(QWidget *client)
{
    const int slotCount = attempt().slotCount();
    SSTab1 = new TabbedDialog(attempt().paper().tabs, sheetTabsPerRow, client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(sheetFont(SheetFont::W));
    SSTab1->setGeometry(twipsRect(2160, 6240, 9735, 2175));

    // Decoded once, by the first box, for the screen the window opens on; the 36 boxes share it.
    const auto mark = std::make_shared<ScreenPicture>([](qreal ratio) {
        const QImage sharp = highDensityPicture(QStringLiteral(":/mark@2x.png"), ratio);
        return sharp.isNull() ? markPicture() : QPixmap::fromImage(sharp);
    });
    m_frames.assign(static_cast<std::size_t>(slotCount), nullptr);
    const QRect band = sheetFrameBand(SSTab1->rowCount());
    m_chkVarn.reserve(static_cast<std::size_t>(slotCount));
    for (int n = 1; n <= slotCount; ++n) {
        const SheetPage page = sheetPageOf(n);
        m_chkVarn.emplace_back(QStringLiteral("chkVarn%1").arg(n));

        auto *markBox = new PictureBox(SSTab1->page(n - 1));
        markBox->setObjectName(QStringLiteral("pctマル"));
        markBox->setProperty("Index", n);
        markBox->setPicture(mark);
        markBox->setAccessibleName(QStringLiteral("解答番号 %1 正解").arg(n));
        SSTab1->place(n - 1, markBox, QRect(page.markLeft, band.top() + 240, 495, 495));
        markBox->hide();
        SSTab1->describeTabByIndicator(n - 1, markBox, QStringLiteral("正解"));
        pctマル.add(n, markBox);
    }
    // A page's frame and boxes are made when the page is first shown or first read; the window
    // opens with the first page's alone.
    SSTab1->setPageBuilder([this](int index) { buildSheetPage(index + 1); });
    buildSheetPage(1);
}

SheetPage FrmVarn::sheetPageOf(int n) const
{
    // A paper from a file has no page of its own: its slots take the designed page of their
    // number of boxes, below as many rows of tabs as the paper needs.
    return isDesigned() ? sheetPage(n) : sheetPageFor(attempt().key().slot(n).boxCount);
}

void FrmVarn::buildSheetPage(int n)
{
    const auto at = static_cast<std::size_t>(n - 1);
    if (m_frames[at])
        return;
    const SheetPage page = sheetPageOf(n);
    const AnswerSlot &slot = attempt().key().slot(n);
    const bool open = attempt().isOpen(n);

    // Fonts are set only where they differ from what a control inherits: the window's gothic
    // 9 pt through the tab control, or its frame's.
    auto *frame = new QGroupBox(QStringLiteral("答え"), SSTab1->page(n - 1));
    frame->setObjectName(QStringLiteral("Frame%1").arg(n));
    if (page.frameFont != SheetFont::W)
        frame->setFont(sheetFont(page.frameFont));
    const QRect band = sheetFrameBand(SSTab1->rowCount());
    SSTab1->place(n - 1, frame, QRect(page.frameLeft, band.top(), frameWidth, band.height()));
    frame->stackUnder(pctマル.item(n)); // the frame comes first on its page, as it always did
    m_frames[at] = frame;

    for (int k = 1; k <= slot.boxCount; ++k) {
        const BoxCell cell = page.boxes->at(static_cast<std::size_t>(k - 1));
        auto *box = new CheckBox(boxCaption(k), frame);
        box->setObjectName(QStringLiteral("chkVarn%1").arg(n));
        box->setProperty("Index", k);
        box->setGeometry(twipsRect(cell.left, 360, cell.width, 255));
        const SheetFont font = k == page.smallBox ? SheetFont::S : page.boxFont;
        if (font != page.frameFont)
            box->setFont(sheetFont(font));
        box->setAccessibleName(boxCaption(k));
        box->setAccessibleDescription(slotDescription(n, open));
        box->setChecked(attempt().isTicked(n, k));
        // A slot a 解き直し keeps shows the earlier ticks, which cannot be changed.
        box->setEnabled(open);
        connect(box, &QCheckBox::toggled, this,
                [this, n, k](bool ticked) { attempt().setTicked(n, k, ticked); });
        m_chkVarn[at].add(k, box);
    }
    frame->show();

    // 自信なし stands to the right of the frame, level with the mark on its left; the room there
    // is narrower than the caption on one line. It is not one of the page's own controls, whose
    // set stays as designed.
    auto *unsure = new CheckBox(QStringLiteral("自信\nなし(&U)"), SSTab1);
    unsure->setObjectName(QStringLiteral("chk自信なし"));
    unsure->setProperty("Index", n);
    unsure->setAccessibleName(QStringLiteral("自信なし"));
    unsure->setAccessibleDescription(slotDescription(n, open));
    unsure->setChecked(attempt().isUnsure(n));
    unsure->setEnabled(open);
    const int unsureLeft = page.frameLeft + frameWidth + unsureGap;
    SSTab1->placeWithPage(n - 1, unsure,
                          QRect(unsureLeft, band.top() + unsureTop,
                                sheetWidth - unsureGap - unsureLeft, unsureHeight));
    connect(unsure, &QCheckBox::toggled, this,
            [this, n](bool checked) { attempt().setUnsure(n, checked); });
    chk自信なし.add(n, unsure);
    // Tab goes from the page's last box to it.
    if (slot.boxCount > 0)
        QWidget::setTabOrder(m_chkVarn[at].item(slot.boxCount), unsure);
}

void FrmVarn::buildMenus()
{
    mnuGame = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    mnuPaper = mnuGame->addAction(QStringLiteral("問題を選ぶ(&P)…"));
    mnuPaper->setObjectName(QStringLiteral("mnuPaper"));
    mnuTime = mnuGame->addMenu(QStringLiteral("試験時間(&T)"));
    mnuTime->setObjectName(QStringLiteral("mnuTime"));
    auto *times = new QActionGroup(mnuTime);
    const auto addTime = [this, times](const QString &name, const QString &caption) {
        QAction *item = mnuTime->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        times->addAction(item);
        return item;
    };
    for (const examtime::TimeItem &choice : examtime::timeItems(paper().offeredMinutes()))
        m_timeItems.emplace_back(choice.time, addTime(choice.objectName, choice.caption));
    // The items by their names, where the paper offers them.
    const std::pair<QAction **, const char *> named[] = {
        {&mnuTime1, "mnuTime1"},   {&mnuTime60, "mnuTime60"},       {&mnuTime78, "mnuTime78"},
        {&mnuTime90, "mnuTime90"}, {&mnuTimePaper, "mnuTimePaper"}, {&mnuTimeNone, "mnuTimeNone"}};
    for (const auto &[member, name] : named)
        for (const auto &[time, item] : m_timeItems)
            if (item->objectName() == QLatin1String(name))
                *member = item;
    mnuTimeOther = addTime(QStringLiteral("mnuTimeOther"), QStringLiteral("その他(&O)…"));
    // Open only once an attempt has been marked: Score enables it, Start disables it.
    mnuReview = mnuGame->addAction(QStringLiteral("解答・解説(&K)"));
    mnuReview->setObjectName(QStringLiteral("mnuReview"));
    mnuReview->setEnabled(false);
    mnuHistory = mnuGame->addAction(QStringLiteral("成績の記録(&R)"));
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    mnuPrint = mnuGame->addAction(QStringLiteral("問題を印刷(&I)…"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuGame->addSeparator();
    mnuExit = mnuGame->addAction(QStringLiteral("終了(&Q)"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("バージョン情報(&A)"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

} // namespace varn
