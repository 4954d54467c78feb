#pragma once

namespace varn {

// What every run of the windows needs before the first window opens: the font substitutions and
// the window registry's entries.
void setUpApplication();

// Called before the QApplication exists: keeps the platform libraries from starting a session bus
// of their own when the desktop provides none.
void useOnlyAnExistingSessionBus();

} // namespace varn
