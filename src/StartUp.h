#pragma once

#include "ExamTime.h"

#include <optional>

namespace varn {

// What runs before the exam window exists, in main's order.

// What the command line asks of this run.
struct StartOptions {
    // --minutes N: the exam time for this run, instead of the one remembered.
    std::optional<ExamTime> examTime;
};

// Answers --help and --version, takes the options of a run into options, refuses what the program
// does not take, and says so in one line when there is no display to show the window on. Returns
// the exit status when the program is to end here, nothing when it is to go on. Needs no
// QApplication.
std::optional<int> handleCommandLine(int argc, char *argv[], StartOptions &options);

// Called before the QApplication exists: keeps the platform libraries from starting a session bus
// of their own when the desktop provides none.
void useOnlyAnExistingSessionBus();

// Names the application for the desktop: its name and its desktop entry at once, and its window
// icon once the first window has been painted.
void presentApplication();

} // namespace varn
