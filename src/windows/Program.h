#pragma once

#include "Attempt.h"
#include "Dispatcher.h"
#include "ExamTime.h"
#include "LocalClock.h"
#include "MultimediaControl.h"
#include "WindowRegistry.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace varn {

class FrmVarn;

// What the windows reach outside themselves for, handed to them when they are built. The
// program runs with the system's; tests and tools build their own.
struct Environment {
    std::shared_ptr<const LocalClock> clock;      // the local time of day
    MultimediaControl::DeviceFactory soundDevice; // makes the device that plays the chime
    QString programFolder;                        // the folder of Zikan.wav and 00Varn.tx
    Dispatcher::Reporter reportError;             // tells the user of a run-time error
    // The exam time of this run when the command line chose one; else the one remembered.
    std::optional<ExamTime> examTime;
    // Where the chosen exam time is remembered between runs; empty remembers nothing.
    QString settingsFile;

    // The system clock, the sound module, the program's own folder, a message box, and the exam
    // time remembered in the user's configuration folder.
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

    // The attempt the exam window shows; none while there is no exam window.
    Attempt *attempt() const { return m_attempt; }

private:
    void followAttempt(Attempt &attempt);
    ExamTime initialExamTime() const;

    Environment m_environment;
    Dispatcher m_dispatcher;
    WindowRegistry m_windows;
    QPointer<Attempt> m_attempt;
};

} // namespace varn
