#pragma once

#include "Controls.h"
#include "ExamPaper.h"
#include "MultimediaControl.h"
#include "TabbedDialog.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QTextBrowser>
#include <array>
#include <map>
#include <memory>

class QAction;
class QMenu;

namespace varn {

class Program;

// The exam window: the question paper and the answer sheet side by side, the controls of an
// attempt in the left column, and the menu bar. Its handlers are in one file each for Score
// (ScoreHandler.cpp), for Start and the clock (ClockHandlers.cpp) and for Pass-rate and the
// menus (ReferenceHandlers.cpp); each asks the pure logic for every decision.
class FrmVarn : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int slotCount = ExamPaper::slotCount;

    // The window reads the time, plays the chime and finds its files through the program's
    // environment, and opens the other windows through its registry.
    explicit FrmVarn(Program &program);
    ~FrmVarn() override;

    // Event handlers.
    void cmdスタート_Click();
    void cmd得点_Click();
    void tmr時間_Timer();
    void cmd合格率_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    QString ProgramFolder() const;
    void PlaySound();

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
    // The frame and the boxes of a page that has not been shown yet are made when first asked for.
    QGroupBox *frame(int slot);
    ControlArray<CheckBox> &chkVarn(int slot);
    ControlArray<PictureBox> pctマル{QStringLiteral("pctマル")};

    // Question paper.
    QTextBrowser *Scriptlet1 = nullptr;
    PictureBox *picture(int number) const; // Picture1 .. Picture26 (not every number exists)

    QMenu *mnuGame = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;

private:
    void loadQuestionDocument();
    void buildLeftColumn(QWidget *client);
    void buildAnswerSheet(QWidget *client);
    void buildSheetPage(int n);
    void buildQuestionPaper(QWidget *client);
    void buildMenus();
    void wireEvents();
    void setChimeFileAndOpen();

    std::array<QGroupBox *, slotCount> m_frames{};
    std::vector<ControlArray<CheckBox>> m_chkVarn;
    std::map<int, PictureBox *> m_pictures;

    // The countdown's members. Start writes clockMinutes and remainingTime, a counted tick all
    // but clockHours. clockHours is never written and clockSeconds is only ever set to 0, but
    // both stay: the remaining time is the pack of all three, as the clock was designed.
    qint16 clockHours = 0;
    qint16 clockMinutes = 0;
    qint16 clockSeconds = 0;
    double remainingTime = 0.0;

    Program &m_program;
};

} // namespace varn
