#pragma once

namespace varn {

// What every run of the windows needs before the first window opens: the font substitutions and
// the window registry's entries.
void setUpApplication();

} // namespace varn
