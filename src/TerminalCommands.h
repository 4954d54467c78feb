#pragma once

#include "CommandLine.h"

#include <optional>

namespace varn {

// The commands answered at a terminal, with no display: --help, --version, --check-paper,
// --new-paper, --list-papers and --export-history; and for a run of the exam, the paper it names
// read and the display looked for, so that what stops the run is said before any window is made.

// Answers the command line before the QApplication exists. Returns the exit status when the
// program is to end here (a command answered, a command line refused, a paper that cannot be
// sat, no display), nothing when it is to go on, with the run's options in options. Makes no
// QApplication, and a QCoreApplication only while a command or the paper's read needs one.
std::optional<int> handleCommandLine(int argc, char *argv[], StartOptions *options = nullptr);

} // namespace varn
