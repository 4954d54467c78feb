#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace varn {

// A zip file read entry by entry, as the papers ask it of the zip module. It only reads: what a
// paper may hold (its limits, its paths, the kinds of entry it takes) the papers decide.
class ZipReader {
public:
    enum class Kind { File, Folder, LinkOrSpecial };
    struct Entry {
        QString name; // as stored, in UTF-8 where the zip says so
        Kind kind = Kind::File;
        bool encrypted = false;
    };
    enum class Step { Entry, End, Failed };

    virtual ~ZipReader() = default;
    // Opens the zip at path; false when it cannot (errorString() says why).
    virtual bool open(const QString &path) = 0;
    // The next entry's header, the end of the zip, or a zip that does not read on.
    virtual Step next(Entry *entry) = 0;
    // Up to size more bytes of the entry next() gave: how many, 0 at its end, -1 when they do
    // not read.
    virtual qint64 read(char *buffer, qint64 size) = 0;
    // Why the last step failed.
    virtual QString errorString() const = 0;
};

// Makes a reader for one zip, or none, saying why in *whyNot.
using ZipReaderFactory = std::function<std::unique_ptr<ZipReader>(QString *whyNot)>;

} // namespace varn
