#pragma once

#include <QString>

namespace varn {

// A total as the exam window's read-out and the history's table show it: the number alone when
// out of 100, which goes without saying, else 「30／40」.
QString scoreText(int total, int fullScore);

} // namespace varn
