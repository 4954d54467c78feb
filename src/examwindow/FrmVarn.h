#pragma once

#include "AnswerSheet.h"
#include "Attempt.h"
#include "Controls.h"
#include "Dispatcher.h"
#include "ExamTime.h"
#include "LocalClock.h"
#include "MultimediaControl.h"
#include "Paper.h"
#include "TabbedDialog.h"
#include "WindowRegistry.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QTextBrowser>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QMenu;

namespace varn {

// What the exam window reaches outside itself for: the attempt it shows and the paper it is at,
// the local time, the device that plays the chime and the folder it lies in, the dispatcher every
// event goes through, the registry it opens and closes the program's windows through, and who
// opens the review, the history and the choice of paper (the program, which makes them from the
// attempt and the history it holds).
struct ExamWindowContext {
    Attempt &attempt;
    // The paper on screen (never null), whose key is the attempt's; the built-in one carries its
    // designed layout.
    std::shared_ptr<const Paper> paper;
    std::shared_ptr<const LocalClock> clock;
    MultimediaControl::DeviceFactory soundDevice;
    QString programFolder;
    const Dispatcher &dispatcher;
    WindowRegistry &windows;
    std::function<void()> showReview;
    std::function<void()> showHistory;
    std::function<void()> choosePaper;
};

// The exam window: the question paper and the answer sheet side by side, the controls of an
// attempt in the left column, and the menu bar. Its handlers are in one file each for Score
// (ScoreHandler.cpp), for Start and the clock (ClockHandlers.cpp), for Pass-rate and the
// menus (ReferenceHandlers.cpp) and for 問題を印刷 (PrintHandler.cpp); each asks the pure logic
// for every decision.
class FrmVarn : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmVarn(ExamWindowContext context);
    ~FrmVarn() override;

    // Event handlers.
    void cmdスタート_Click();
    void cmd得点_Click();
    void tmr時間_Timer();
    void cmd合格率_Click();
    void mnuAbout_Click();
    void mnuExit_Click();
    void mnuReview_Click();
    void mnuTimeOther_Click();
    void mnuHistory_Click();
    void mnuPaper_Click();
    void mnuPrint_Click();

    QString ProgramFolder() const;
    void PlaySound();

    // The attempt the window shows: the boxes write their ticks into it, Score marks it.
    Attempt &attempt() const { return m_context.attempt; }
    // The paper on screen.
    const Paper &paper() const { return *m_context.paper; }
    // Whether it is shown on the pages it was designed with.
    bool isDesigned() const { return paper().layout == Paper::Layout::Designed; }

    // Left column.
    CommandButton *cmdスタート = nullptr;
    Label *Label1 = nullptr;
    Label *lbl秒 = nullptr;
    CommandButton *cmd得点 = nullptr;
    Label *Label4 = nullptr;
    Label *Label2 = nullptr;
    Label *lbl得点 = nullptr;
    CommandButton *cmd合格率 = nullptr;

    // Right-hand side and the members that are not seen.
    TabbedDialog *stbVarn = nullptr;
    TabbedDialog *SSTab1 = nullptr;
    MultimediaControl *MMControl1 = nullptr;
    Timer *tmr時間 = nullptr;

    // Answer sheet: slot n owns Frame(n), chkVarn(n) and pctマル(n).
    // The frame and the boxes of a page that has not been shown yet are made when first asked for,
    // ticked as the attempt holds them.
    QGroupBox *frame(int slot);
    ControlArray<CheckBox> &chkVarn(int slot);
    ControlArray<PictureBox> pctマル{QStringLiteral("pctマル")};
    // 自信なし: slot n's beside its frame, made with its page.
    ControlArray<CheckBox> chk自信なし{QStringLiteral("chk自信なし")};

    // Question paper.
    QTextBrowser *Scriptlet1 = nullptr;
    PictureBox *picture(int number) const; // Picture1 .. Picture26 (not every number exists)

    QMenu *mnuGame = nullptr;
    // 問題を選ぶ: another paper, between attempts.
    QAction *mnuPaper = nullptr;
    // 試験時間: the time the next Start sets, one item a choice; その他 asks for the minutes.
    QMenu *mnuTime = nullptr;
    // The designed times; null for a paper with a time of its own, which offers mnuTimePaper and
    // its extra times instead.
    QAction *mnuTime1 = nullptr;
    QAction *mnuTime60 = nullptr;
    QAction *mnuTime78 = nullptr;
    QAction *mnuTime90 = nullptr;
    QAction *mnuTimePaper = nullptr;
    QAction *mnuTimeNone = nullptr;
    QAction *mnuTimeOther = nullptr;
    QAction *mnuReview = nullptr;
    QAction *mnuHistory = nullptr;
    // 問題を印刷…: the paper, its figures and a 解答用紙, to a printer or a PDF file.
    QAction *mnuPrint = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;

private:
    void loadQuestionDocument();
    void buildLeftColumn(QWidget *client);
    void buildAnswerSheet(QWidget *client);
    void buildSheetPage(int n);
    SheetPage sheetPageOf(int n) const;
    void buildQuestionPaper(QWidget *client);
    void buildFigurePages(const QStringList &captions);
    void showFigure(int index);
    void buildMenus();
    void wireEvents();
    void setChimeFileAndOpen();
    void showTimeChoice();
    // What a 解き直し shows: its slots open, the others locked and told so.
    void showRetake();
    // Which slots a 解き直し opens: them, or the ones it keeps locked when they are fewer.
    QString retakeSlotsText() const;

    std::vector<QGroupBox *> m_frames; // by slot, from slot 1; null until made
    // 試験時間's items, as the paper offers them, in order, with the time each chooses.
    std::vector<std::pair<ExamTime, QAction *>> m_timeItems;
    std::vector<ControlArray<CheckBox>> m_chkVarn;
    std::map<int, PictureBox *> m_pictures;

    ExamWindowContext m_context;
};

} // namespace varn
