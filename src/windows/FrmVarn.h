#pragma once

#include "Controls.h"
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

class LocalClock;

// The exam window: the question paper and the answer sheet side by side, the controls of an
// attempt in the left column, and the menu bar. Its handlers live with the subsystem that owns
// each behaviour (marking, clock, reference); the window only wires events to them.
class FrmVarn : public QMainWindow {
public:
    static constexpr int slotCount = 36;

    explicit FrmVarn(QWidget *parent = nullptr);
    ~FrmVarn() override;

    // The local time of day the clock reads; the window owns the system clock by default.
    void setLocalClock(std::shared_ptr<const LocalClock> clock);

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
    QGroupBox *frame(int slot) const;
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
    void buildQuestionPaper(QWidget *client);
    void buildMenus();
    void wireEvents();
    void setChimeFileAndOpen();

    std::array<QGroupBox *, slotCount> m_frames{};
    std::vector<ControlArray<CheckBox>> m_chkVarn;
    std::map<int, PictureBox *> m_pictures;

    // The countdown's members: only Start and the tick write them.
    qint16 clockHours = 0;
    qint16 clockMinutes = 0;
    qint16 clockSeconds = 0;
    double remainingTime = 0.0;

    std::shared_ptr<const LocalClock> m_clock;
};

} // namespace varn
