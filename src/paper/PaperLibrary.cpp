#include "PaperLibrary.h"

#include "Paper.h"
#include "PaperKey.h"
#include "Settings.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>

namespace varn {

PaperEntry builtInEntry()
{
    const Paper &paper = *builtInPaper();
    return {paper.id, paper.title, paper.slotCount(), builtInPaperPath, true};
}

QString userPapersFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/varn/papers");
}

QStringList papersFolders()
{
    QStringList folders{userPapersFolder()};
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString papers = folder + QStringLiteral("/varn/papers");
        if (!folders.contains(papers))
            folders << papers;
    }
    return folders;
}

bool isPaperEntry(const QFileInfo &entry)
{
    if (entry.isDir())
        return QFileInfo::exists(entry.filePath() + QStringLiteral("/paper.json"));
    return entry.isFile() && entry.suffix() == QLatin1String("varnpaper");
}

std::vector<PaperEntry> installedPapers(QStringList *skipped, std::vector<PaperEntry> *hidden)
{
    std::vector<PaperEntry> papers{builtInEntry()};
    QSet<QString> ids{papers.front().id};
    QSet<QString> usersIds;
    for (const QString &folder : papersFolders()) {
        const bool usersFolder = folder == userPapersFolder();
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!isPaperEntry(entry))
                continue;
            const std::variant<Paper, PaperFaults> read = readPaper(entry.filePath());
            if (const auto *faults = std::get_if<PaperFaults>(&read)) {
                *skipped << QStringLiteral("%1: %2").arg(
                    entry.filePath(), faults->isEmpty() ? QString() : faults->first().text());
                continue;
            }
            const Paper &paper = std::get<Paper>(read);
            if (ids.contains(paper.id)) {
                if (hidden && !usersFolder && usersIds.contains(paper.id))
                    hidden->push_back(
                        {paper.id, paper.title, paper.slotCount(), entry.filePath(), false});
                *skipped << QStringLiteral("%1: the id %2 is already taken by another paper")
                                .arg(entry.filePath(), paper.id);
                continue;
            }
            ids.insert(paper.id);
            if (usersFolder)
                usersIds.insert(paper.id);
            papers.push_back({paper.id, paper.title, paper.slotCount(), entry.filePath(), false});
        }
    }
    return papers;
}

std::optional<PaperEntry> paperNamed(const QString &pathOrId)
{
    const QFileInfo file(pathOrId);
    if (file.exists())
        return PaperEntry{QString(), file.fileName(), 0, file.absoluteFilePath(), false};
    QStringList skipped;
    for (const PaperEntry &paper : installedPapers(&skipped)) {
        if (paper.id == pathOrId)
            return paper;
    }
    return std::nullopt;
}

std::optional<PaperEntry> rememberedPaper(const Settings &settings)
{
    const std::optional<RememberedPaper> paper = settings.paper();
    if (!paper)
        return std::nullopt;
    // The built-in paper is known by its id: the path stored with it may be an earlier
    // version's, or none at all.
    const PaperEntry builtIn = builtInEntry();
    if (paper->id == builtIn.id)
        return builtIn;
    return PaperEntry{paper->id, paper->title, 0, paper->path, false};
}

bool rememberPaper(const Settings &settings, const PaperEntry &paper)
{
    return settings.setPaper({paper.id, paper.title, paper.path});
}

} // namespace varn
