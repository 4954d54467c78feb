#pragma once

#include <QString>

namespace varn {

// The folder that holds the program file, as the toolkit gives it (no trailing separator).
QString applicationFolder();

// Tests run the windows from another folder than the program's; they point this elsewhere.
// An empty text restores the real folder.
void setApplicationFolderForTesting(const QString &folder);

// The folder with exactly one trailing separator, "\" for a folder written with backslashes and
// "/" otherwise, so that a file name can be appended.
QString withTrailingSeparator(const QString &folder);

} // namespace varn
