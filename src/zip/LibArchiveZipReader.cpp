#include "LibArchiveZipReader.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <cstddef>

namespace varn {

LibArchiveZipReader::LibArchiveZipReader() : m_archive(archive_read_new())
{
    archive_read_support_format_zip(m_archive);
}

LibArchiveZipReader::~LibArchiveZipReader()
{
    archive_read_free(m_archive);
}

bool LibArchiveZipReader::open(const QString &path)
{
    return archive_read_open_filename(m_archive, QFile::encodeName(path).constData(),
                                      std::size_t{64} * 1024) == ARCHIVE_OK;
}

ZipReader::Step LibArchiveZipReader::next(Entry *entry)
{
    archive_entry *header = nullptr;
    const int status = archive_read_next_header(m_archive, &header);
    if (status == ARCHIVE_EOF)
        return Step::End;
    // A warning still gives the entry.
    if (status < ARCHIVE_WARN)
        return Step::Failed;
    const char *utf8 = archive_entry_pathname_utf8(header);
    const char *raw = archive_entry_pathname(header);
    entry->name = QString::fromUtf8(utf8 ? utf8 : raw ? raw : "");
    const mode_t type = archive_entry_filetype(header);
    if (type == AE_IFDIR)
        entry->kind = Kind::Folder;
    else if (type == AE_IFREG && archive_entry_hardlink(header) == nullptr)
        entry->kind = Kind::File;
    else
        entry->kind = Kind::LinkOrSpecial;
    entry->encrypted = archive_entry_is_encrypted(header) != 0;
    return Step::Entry;
}

qint64 LibArchiveZipReader::read(char *buffer, qint64 size)
{
    const la_ssize_t got = archive_read_data(m_archive, buffer, static_cast<std::size_t>(size));
    return got < 0 ? -1 : static_cast<qint64>(got);
}

QString LibArchiveZipReader::errorString() const
{
    return QString::fromUtf8(archive_error_string(m_archive));
}

ZipReaderFactory linkedZipReaders()
{
    return [](QString *) { return std::make_unique<LibArchiveZipReader>(); };
}

} // namespace varn
