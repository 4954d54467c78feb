#pragma once

#include "ZipReader.h"

struct archive;

namespace varn {

// Reads zips with libarchive: the zip module's reader, which tests and tools also link directly.
class LibArchiveZipReader : public ZipReader {
public:
    LibArchiveZipReader();
    ~LibArchiveZipReader() override;
    LibArchiveZipReader(const LibArchiveZipReader &) = delete;
    LibArchiveZipReader &operator=(const LibArchiveZipReader &) = delete;

    bool open(const QString &path) override;
    Step next(Entry *entry) override;
    qint64 read(char *buffer, qint64 size) override;
    QString errorString() const override;

private:
    archive *m_archive;
};

// Readers that are LibArchiveZipReader, for a program that links it.
ZipReaderFactory linkedZipReaders();

} // namespace varn
