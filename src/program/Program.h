#pragma once

#include "Attempt.h"
#include "Dispatcher.h"
#include "ExamTime.h"
#include "History.h"
#include "LocalClock.h"
#include "MultimediaControl.h"
#include "Paper.h"
#include "PaperLibrary.h"
#include "Retake.h"
#include "WindowRegistry.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace varn {

class FrmVarn;
class HistoryWindow;
class ReviewWindow;

// What the windows reach outside themselves for, handed to them when they are built. The
// program runs with the system's; tests and tools build their own.
struct Environment {
    std::shared_ptr<const LocalClock> clock;      // the local time of day
    MultimediaControl::DeviceFactory soundDevice; // makes the device that plays the chime
    QString programFolder;                        // the folder of Zikan.wav and 00Varn.tx
    Dispatcher::Reporter reportError;             // tells the user of a run-time error
    // The file every Score is recorded in; empty to record nothing (tests, --no-history).
    QString historyFile;

    // The exam time of this run when the command line chose one; else the one remembered.
    std::optional<ExamTime> examTime;
    // Where the chosen exam time and paper are remembered between runs; empty remembers nothing.
    QString settingsFile;

    // The paper of this run when the command line chose one; else the one remembered, else the
    // built-in one.
    std::optional<std::shared_ptr<const Paper>> paper;

    // The system clock, the sound module, the program's own folder and a message box; no
    // history and no remembered exam time, which the command line chooses.
    static Environment system();
    // The same, with the program's files and its sound module taken from programFolder.
    static Environment system(const QString &programFolder);
};

// One run of the program: its windows, each created on first use, and the environment they are
// built with. Destroying it closes every window.
class Program {
public:
    explicit Program(Environment environment);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    const Environment &environment() const { return m_environment; }
    const Dispatcher &dispatcher() const { return m_dispatcher; }
    WindowRegistry &windows() { return m_windows; }

    // Shows the exam window, creating it if need be.
    FrmVarn *showExamWindow();
    // 解答・解説 of the exam window's attempt as last marked, when it has been marked.
    ReviewWindow *showReview();
    // 成績の記録.
    HistoryWindow *showHistory();
    // The windows as they are open now; none while closed.
    FrmVarn *examWindow() const;
    ReviewWindow *reviewWindow() const;
    HistoryWindow *historyWindow() const;

    // The attempt the exam window shows; none while there is no exam window.
    Attempt *attempt() const { return m_attempt; }

    // The attempts kept so far. Its file is not touched until the first Score or a look at it.
    History &history() { return *m_history; }

    // The paper on screen (never null).
    const std::shared_ptr<const Paper> &paper() const { return m_paper; }
    // 問題を選ぶ: the papers to choose from, and the chosen one opened.
    void choosePaper();
    // Opens a paper instead of the one on screen, as a new attempt in a new exam window of the
    // same place and size. The paper is read off the GUI thread first: one that cannot be read
    // is told, and changes nothing. A later choice replaces a read still in flight; an attempt
    // started while it is read is kept, and the choice dropped and told. The choice is
    // remembered.
    void openPaper(const PaperEntry &entry);
    // Whether a paper chosen is still being read, or read and not yet shown.
    bool isReadingPaper() const;
    // The paper read, shown.
    void showPaper(std::shared_ptr<const Paper> paper, const PaperEntry &entry);
    // 解き直し: a new attempt at the paper on screen, in a new exam window of the same place and
    // size, in which only the slots of the kind are open; the others keep the ticks of `from`,
    // locked. fromKey names the attempt it came from in the history (empty for none). A marking
    // of another paper's sheet, or one with no slot to open, is told and changes nothing.
    void startRetake(RetakeKind kind, const ScoredSheet &from, const QString &fromKey);

private:
    void followAttempt(Attempt &attempt);
    ExamTime initialExamTime() const;
    // A new exam window, and with it a new attempt, in the old one's place and size, going on
    // with the time chosen there (carryTime) or starting with the paper's.
    void replaceExamWindow(bool carryTime);
    // The paper this run opens with: the command line's, else the built-in one while the one
    // remembered is read, which replaces it when it reads; what does not read is told.
    void openInitialPaper();
    // The paper on screen from now on, with the key and the outline made from it.
    void setPaper(std::shared_ptr<const Paper> paper);
    void tellUnreadablePaper(const PaperEntry &entry, const PaperFaults &faults);
    void tellPaperNotSwitched(const PaperEntry &entry);
    // Tells why a stored attempt's review, or a 解き直し of it (retake), cannot be had here.
    void tellOtherPaper(const AttemptRecord &record, bool retake = false);
    // Shows a marking in the review window if it is open: the attempt's (storedAt empty) or a
    // stored attempt's, named by when it was made.
    void showInReview(const ScoredSheet &sheet, const QString &storedAt);

    Environment m_environment;
    Dispatcher m_dispatcher;
    // Before the windows, so that it outlives the history window that reads it.
    std::unique_ptr<History> m_history;
    WindowRegistry m_windows;
    QPointer<Attempt> m_attempt;
    // The windows this program made, as their registry shows and unloads them.
    QPointer<FrmVarn> m_exam;
    QPointer<ReviewWindow> m_review;
    QPointer<HistoryWindow> m_historyWindow;
    bool m_reviewOfStored = false; // the review shows a stored attempt, not this one's
    QString m_reviewedKey;         // the stored attempt's key, while it does
    // The history key of the exam window's attempt, made anew at each Start.
    std::shared_ptr<QString> m_attemptKey;
    // The paper on screen, the key its attempts are marked against and its outline, made once
    // from it for the attempts, their markings and records; never null.
    std::shared_ptr<const Paper> m_paper;
    std::shared_ptr<const AnswerKey> m_key;
    std::shared_ptr<const PaperOutline> m_outline;
    // The paper being read, while one is; the later choice's, when there were two.
    using PaperRead = std::variant<Paper, PaperFaults>;
    QPointer<QFutureWatcher<PaperRead>> m_reading;
    // How many attempts have been started in this run: a read that sees it change was
    // overtaken by the student.
    int m_starts = 0;
    // The 解き直し the next exam window's attempt is made as; none for a full attempt.
    std::optional<Retake> m_nextRetake;
    // The time chosen in the window being replaced, for the one replacing it.
    std::optional<ExamTime> m_carriedTime;
    // The context of what outlives a call: the reading of a paper.
    QObject m_anchor;
};

} // namespace varn
