#include "ProgramFolder.h"

#include <QCoreApplication>

namespace varn {

QString applicationFolder()
{
    // On Linux this resolves /proc/self/exe, so a symlink on PATH leads to the real folder.
    return QCoreApplication::applicationDirPath();
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    const bool backslashes = folder.contains(u'\\') && !folder.contains(u'/');
    return folder + (backslashes ? u'\\' : u'/');
}

} // namespace varn
