#pragma once

#include "PaperFault.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace varn {

// The bytes of a file compiled into the program, where they lie, not copied (up to one byte past
// paperLimits::maxEntryBytes); none for any other file, or one stored compressed.
std::optional<QByteArray> compiledInBytes(const QString &path);

// Why a path written in paper.json cannot name a file of the paper (absolute, "..", a backslash
// or a drive letter), or nothing when it can.
std::optional<QString> pathProblem(const QString &path);

// The files of one paper, in a folder or a zip, read within paperLimits. A zip is read whole when
// opened, its faults (links, escaping paths, sizes) kept in faults(); a folder is read file by
// file as paper.json names them.
class PaperFiles {
public:
    explicit PaperFiles(const QString &path);

    // Faults of the paper as a whole: it is missing, no zip, or its entries break the rules.
    const PaperFaults &faults() const { return m_faults; }
    // False when nothing of the paper can be read: it is missing, no zip, or over a limit.
    bool usable() const { return m_usable; }
    // A paper.json below the top of a zip ("mypaper/paper.json"), or empty: the usual slip of
    // zipping the folder instead of its contents.
    QString nestedPaperJson() const;

    struct Read {
        QByteArray bytes;
        std::optional<PaperFault::Kind> fault; // MissingFile, LinkOutside, EntryTooLarge, ...
        QStringList args;
    };
    // The file at a path already passed by pathProblem.
    Read read(const QString &path);

private:
    void readZip(const QString &path);
    Read readFromFolder(const QString &path);

    bool m_zip = false;
    bool m_usable = true;
    QString m_root;                       // the folder, canonical
    QHash<QString, QByteArray> m_entries; // the zip's files by clean path
    PaperFaults m_faults;
    int m_filesRead = 0;
    qint64 m_bytesRead = 0;
};

} // namespace varn
