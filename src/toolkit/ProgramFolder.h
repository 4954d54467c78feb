#pragma once

#include <QString>

namespace varn {

// The folder that holds the program file, as Qt gives it (no trailing separator).
QString applicationFolder();

// The folder with exactly one trailing separator, "\" for a folder written with backslashes and
// "/" otherwise, so that a file name can be appended.
QString withTrailingSeparator(const QString &folder);

} // namespace varn
