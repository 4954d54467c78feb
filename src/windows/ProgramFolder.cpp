#include "ProgramFolder.h"

#include <QCoreApplication>

namespace varn {

namespace {
QString &testFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString applicationFolder()
{
    if (!testFolder().isEmpty())
        return testFolder();
    // On Linux this resolves /proc/self/exe, so a symlink on PATH leads to the real folder.
    return QCoreApplication::applicationDirPath();
}

void setApplicationFolderForTesting(const QString &folder)
{
    testFolder() = folder;
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    const bool backslashes = folder.contains(u'\\') && !folder.contains(u'/');
    return folder + (backslashes ? u'\\' : u'/');
}

} // namespace varn
