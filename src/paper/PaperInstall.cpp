#include "PaperInstall.h"

#include "PaperLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace varn {

namespace {

namespace fs = std::filesystem;
using Result = PaperInstall::Result;

fs::path fsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

PaperInstall failed(const QString &path, const QString &error)
{
    return {Result::Failed, path, error};
}

PaperInstall failed(const QString &path, const std::error_code &error)
{
    return failed(path, QString::fromLocal8Bit(error.message()));
}

// Copies one file's bytes into a new file, on the disk before it is renamed into sight.
std::optional<PaperInstall> copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failed(from, in.errorString());
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(to, out.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            return failed(from, in.errorString());
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            return failed(to, out.errorString());
    }
    if (!out.flush())
        return failed(to, out.errorString());
    if (::fsync(out.handle()) != 0)
        return failed(to, std::error_code(errno, std::generic_category()));
    out.close();
    if (out.error() != QFileDevice::NoError)
        return failed(to, out.errorString());
    return std::nullopt;
}

// Copies the files the paper names from its folder into made, each as the file it is (a link
// within the paper becomes the file it leads to).
std::optional<PaperInstall> copyFolder(const QString &source, const Paper &paper,
                                       const QString &made)
{
    const QString root = QFileInfo(source).canonicalFilePath();
    for (const QString &name : paperFileNames(paper)) {
        const QString from = QFileInfo(root + QLatin1Char('/') + name).canonicalFilePath();
        // readPaper let no link lead out of the paper; one changed since is not followed.
        if (root.isEmpty() || !from.startsWith(root + QLatin1Char('/')))
            return failed(source + QLatin1Char('/') + name,
                          std::make_error_code(std::errc::no_such_file_or_directory));
        const QString to = made + QLatin1Char('/') + name;
        std::error_code error;
        fs::create_directories(fsPath(QFileInfo(to).path()), error);
        if (error)
            return failed(QFileInfo(to).path(), error);
        if (auto failure = copyFile(from, to))
            return failure;
    }
    return std::nullopt;
}

// The papers of the folder that read as the id, but those already known.
QStringList papersOf(const QString &folder, const QString &id, const QStringList &known = {})
{
    QStringList found;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (known.contains(entry.filePath()) || !isPaperEntry(entry))
            continue;
        const std::variant<Paper, PaperFaults> read = readPaper(entry.filePath());
        if (const auto *other = std::get_if<Paper>(&read); other && other->id == id)
            found << entry.filePath();
    }
    return found;
}

// What holds the paper's id in the folder: either of its names, whatever lies there, and any
// other paper that reads as the same id (it would hide the new one, or the new one it).
QStringList holdersOf(const QString &folder, const QString &id)
{
    QStringList holders;
    for (const QString &name : {id, id + QStringLiteral(".varnpaper")}) {
        const QFileInfo taken(folder + QLatin1Char('/') + name);
        if (taken.exists() || taken.isSymLink())
            holders << taken.filePath();
    }
    return holders + papersOf(folder, id, holders);
}

// The first system paper of the id, the one the user's would be listed in place of; empty when
// there is none.
QString systemPaperOf(const QString &id)
{
    for (const QString &folder : papersFolders().mid(1)) {
        if (const QStringList found = papersOf(folder, id); !found.isEmpty())
            return found.first();
    }
    return {};
}

// A copy is made under ".adding-<pid>-XXXXXX", the id of the process making it, so that one left
// by a run killed mid-copy can be told from one under way. Such a copy is removed when it has not
// changed for ten minutes and its process is gone; the wait is for a papers folder on a network
// disk shared with another machine, whose process ids mean nothing here (no copy takes so long).
const QString addingPrefix = QStringLiteral(".adding-");
constexpr qint64 abandonedAfterSeconds = qint64{10} * 60;

bool processRunning(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void removeAbandonedCopies(const QString &folder)
{
    static const QRegularExpression withPid(QStringLiteral(R"(^\.adding-(\d+)-)"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {addingPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.lastModified().toUTC().secsTo(now) < abandonedAfterSeconds)
            continue;
        const QRegularExpressionMatch match = withPid.match(entry.fileName());
        if (match.hasMatch() && processRunning(match.captured(1).toLongLong()))
            continue;
        std::error_code ignored; // what cannot be removed now is tried again at the next addition
        fs::remove_all(fsPath(entry.filePath()), ignored);
    }
}

} // namespace

QStringList paperFileNames(const Paper &paper)
{
    QStringList names{QStringLiteral("paper.json")};
    const auto add = [&names](const QString &path) {
        const QString clean = QDir::cleanPath(path);
        if (!path.isEmpty() && !names.contains(clean))
            names << clean;
    };
    add(paper.document.path);
    for (const Paper::Figure &figure : paper.figures) {
        add(figure.picture);
        add(figure.picture2x);
        add(figure.textPath);
    }
    return names;
}

PaperInstall installPaper(const QString &source, const Paper &paper, bool replace)
{
    if (paper.id == builtInPaper()->id)
        return {Result::BuiltInId, {}, {}};
    const QString folder = userPapersFolder();
    const QStringList holders = holdersOf(folder, paper.id);
    if (!holders.isEmpty() && !replace)
        return {Result::AlreadyInstalled, holders.first(), {}};
    if (!replace) {
        if (const QString system = systemPaperOf(paper.id); !system.isEmpty())
            return {Result::SystemId, system, {}};
    }

    std::error_code error;
    fs::create_directories(fsPath(folder), error);
    if (error)
        return failed(folder, error);
    removeAbandonedCopies(folder);
    // A hidden folder beside the papers: not listed, on the same disk, so a rename puts the copy
    // in place at once. Whatever is left in it is removed with it, on every way out of here.
    QTemporaryDir work(folder + QLatin1Char('/') + addingPrefix +
                       QStringLiteral("%1-XXXXXX").arg(::getpid()));
    if (!work.isValid())
        return failed(folder, work.errorString());

    const bool zip = !QFileInfo(source).isDir();
    const QString name = zip ? paper.id + QStringLiteral(".varnpaper") : paper.id;
    const QString made = work.filePath(name);
    if (auto failure = zip ? copyFile(source, made) : copyFolder(source, paper, made))
        return *failure;

    // What held the id is moved aside into the hidden folder, and goes with it; put back if the
    // copy cannot take its place.
    std::vector<std::pair<QString, QString>> aside;
    const auto putBack = [&aside] {
        std::error_code ignored; // the failure told is the one that stopped the replacing
        std::for_each(aside.rbegin(), aside.rend(), [&ignored](const auto &moved) {
            fs::rename(fsPath(moved.second), fsPath(moved.first), ignored);
        });
    };
    for (const QString &holder : holders) {
        const QString hidden = work.filePath(QStringLiteral(".replaced-%1").arg(aside.size()));
        fs::rename(fsPath(holder), fsPath(hidden), error);
        if (error) {
            putBack();
            return failed(holder, error);
        }
        aside.emplace_back(holder, hidden);
    }
    const QString target = folder + QLatin1Char('/') + name;
    fs::rename(fsPath(made), fsPath(target), error);
    if (error) {
        putBack();
        return failed(target, error);
    }
    return {Result::Installed, target, {}};
}

} // namespace varn
