#include "PaperFiles.h"

#include "PaperLimits.h"
#include "ZipReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <algorithm>
#include <memory>

namespace varn {

using namespace paperLimits;

namespace {

constexpr qint64 mebibyte = qint64{1024} * 1024;

PaperFault wholeFault(PaperFault::Kind kind, const QString &file, QStringList args = {})
{
    return {kind, file, 0, QString(), std::move(args)};
}

} // namespace

std::optional<QByteArray> compiledInBytes(const QString &path)
{
    // The built-in paper's files are compiled in, stored as they are: shown where they lie.
    if (!path.startsWith(QLatin1Char(':')))
        return std::nullopt;
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   std::min(resource.size(), maxEntryBytes + 1));
}

std::optional<QString> pathProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("empty");
    if (path.startsWith(QLatin1Char('/')))
        return QStringLiteral("absolute");
    if (path.contains(QLatin1Char('\\')))
        return QStringLiteral("a backslash");
    const QChar first = path.front();
    if (path.size() > 1 && path[1] == u':' &&
        ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z')))
        return QStringLiteral("a drive letter");
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("\"..\"");
    if (path.contains(QChar(0)))
        return QStringLiteral("a NUL character");
    return std::nullopt;
}

PaperFiles::PaperFiles(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        m_usable = false;
        m_faults << wholeFault(PaperFault::Kind::NotFound, path, {path});
    } else if (info.isDir()) {
        m_root = info.canonicalFilePath();
    } else if (info.isFile() && path.endsWith(QStringLiteral(".varnpaper"), Qt::CaseInsensitive)) {
        m_zip = true;
        readZip(path);
    } else {
        m_usable = false;
        m_faults << wholeFault(PaperFault::Kind::NotAPaper, path, {path});
    }
}

void PaperFiles::readZip(const QString &path)
{
    QString whyNot;
    const std::unique_ptr<ZipReader> zip = makeZipReader(&whyNot);
    if (!zip) {
        m_usable = false;
        m_faults << wholeFault(PaperFault::Kind::NoZipReader, path, {whyNot});
        return;
    }
    if (!zip->open(path)) {
        m_usable = false;
        m_faults << wholeFault(PaperFault::Kind::NotAZip, path, {zip->errorString()});
        return;
    }
    int entries = 0;
    qint64 total = 0;
    ZipReader::Entry entry;
    for (;;) {
        const ZipReader::Step step = zip->next(&entry);
        if (step == ZipReader::Step::End)
            break;
        if (step == ZipReader::Step::Failed) {
            m_usable = false;
            m_faults << wholeFault(PaperFault::Kind::NotAZip, path, {zip->errorString()});
            return;
        }
        if (++entries > maxEntries) {
            m_usable = false;
            m_faults << wholeFault(PaperFault::Kind::TooManyEntries, path,
                                   {QString::number(maxEntries)});
            return;
        }
        const QString &name = entry.name;
        if (entry.kind == ZipReader::Kind::Folder)
            continue;
        if (entry.kind != ZipReader::Kind::File) {
            m_faults << wholeFault(PaperFault::Kind::LinkEntry, name);
            continue;
        }
        if (pathProblem(name)) {
            m_faults << wholeFault(PaperFault::Kind::EntryEscapes, name);
            continue;
        }
        if (entry.encrypted) {
            m_faults << wholeFault(PaperFault::Kind::EncryptedEntry, name);
            continue;
        }
        const QString clean = QDir::cleanPath(name);
        if (m_entries.contains(clean)) {
            m_faults << wholeFault(PaperFault::Kind::DuplicateEntry, name);
            continue;
        }
        // The sizes in the headers are the writer's word: count what comes out instead.
        QByteArray bytes;
        char buffer[64 * 1024];
        bool tooLarge = false;
        for (;;) {
            const qint64 got = zip->read(buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0) {
                m_usable = false;
                m_faults << wholeFault(PaperFault::Kind::NotAZip, name, {zip->errorString()});
                return;
            }
            total += got;
            if (total > maxTotalBytes) {
                m_usable = false;
                m_faults << wholeFault(PaperFault::Kind::PaperTooLarge, path,
                                       {QString::number(maxTotalBytes / mebibyte)});
                return;
            }
            if (bytes.size() + got > maxEntryBytes) {
                tooLarge = true;
                break;
            }
            bytes.append(buffer, got);
        }
        if (tooLarge) {
            m_faults << wholeFault(PaperFault::Kind::EntryTooLarge, name,
                                   {QString::number(maxEntryBytes / mebibyte)});
            continue;
        }
        m_entries.insert(clean, bytes);
    }
}

QString PaperFiles::nestedPaperJson() const
{
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (it.key().endsWith(QStringLiteral("/paper.json")))
            return it.key();
    }
    return {};
}

PaperFiles::Read PaperFiles::read(const QString &path)
{
    if (!m_zip)
        return readFromFolder(path);
    const auto it = m_entries.constFind(QDir::cleanPath(path));
    if (it == m_entries.constEnd())
        return {{}, PaperFault::Kind::MissingFile, {path}};
    return {it.value(), std::nullopt, {}};
}

PaperFiles::Read PaperFiles::readFromFolder(const QString &path)
{
    if (m_root.isEmpty())
        return {{}, PaperFault::Kind::MissingFile, {path}};
    const QFileInfo info(m_root + QLatin1Char('/') + path);
    if (!info.exists())
        return {{}, PaperFault::Kind::MissingFile, {path}};
    // A link may point anywhere; what it resolves to must lie in the paper.
    const QString real = info.canonicalFilePath();
    if (!real.startsWith(m_root + QLatin1Char('/')))
        return {{}, PaperFault::Kind::LinkOutside, {path}};
    if (!info.isFile())
        return {{}, PaperFault::Kind::MissingFile, {path}};
    if (++m_filesRead > maxEntries)
        return {{}, PaperFault::Kind::TooManyEntries, {QString::number(maxEntries)}};
    QByteArray bytes;
    if (std::optional<QByteArray> compiled = compiledInBytes(real)) {
        bytes = std::move(*compiled);
    } else {
        QFile file(real);
        if (!file.open(QIODevice::ReadOnly))
            return {{}, PaperFault::Kind::MissingFile, {path}};
        // One byte past the limit tells a file too large, whatever its size said.
        bytes = file.read(maxEntryBytes + 1);
    }
    if (bytes.size() > maxEntryBytes)
        return {
            {}, PaperFault::Kind::EntryTooLarge, {QString::number(maxEntryBytes / mebibyte), path}};
    m_bytesRead += bytes.size();
    if (m_bytesRead > maxTotalBytes)
        return {{}, PaperFault::Kind::PaperTooLarge, {QString::number(maxTotalBytes / mebibyte)}};
    return {std::move(bytes), std::nullopt, {}};
}

} // namespace varn
