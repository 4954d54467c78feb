#pragma once

// Damages a file of the program's folder in one of the ways a disk, a copy or a user can.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace varn::testing {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Applies one kind of damage to the file at path and returns an empty text, or what went wrong.
// "wrong kind" writes otherKind in its place (a sound for a document, text for a sound); "50 MB
// text" repeats the file's own text, valid UTF-8 with no NUL, so that only its size is wrong.
inline QString damage(const QString &path, const QString &kind, const QByteArray &otherKind = {})
{
    constexpr qint64 MiB = qint64(1024) * 1024;
    QFile file(path);
    if (kind == QLatin1String("intact"))
        return {};
    if (kind == QLatin1String("missing"))
        return file.remove() ? QString() : file.errorString();
    if (kind == QLatin1String("empty"))
        return file.resize(0) ? QString() : file.errorString();
    if (kind == QLatin1String("first half"))
        return file.resize(file.size() / 2) ? QString() : file.errorString();
    if (kind == QLatin1String("wrong kind"))
        return writeFile(path, otherKind) ? QString() : QStringLiteral("write");
    if (kind == QLatin1String("not UTF-8"))
        return writeFile(path, "<p>Caf\xe9 \xe0 la cr\xe8me</p>") ? QString()
                                                                  : QStringLiteral("write");
    if (kind == QLatin1String("50 MB text")) {
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        const QByteArray block = file.readAll();
        file.close();
        QByteArray text;
        text.reserve(50 * MiB + block.size());
        while (!block.isEmpty() && text.size() < 50 * MiB)
            text += block;
        return writeFile(path, text) ? QString() : QStringLiteral("write");
    }
    if (kind == QLatin1String("200 MB sparse"))
        return file.resize(200 * MiB) ? QString() : file.errorString();
    if (kind == QLatin1String("directory"))
        return file.remove() && QDir().mkdir(path) ? QString() : QStringLiteral("mkdir");
    if (kind == QLatin1String("unreadable"))
        return file.setPermissions({}) ? QString() : file.errorString();
    if (kind == QLatin1String("named pipe")) {
        // Nothing ever writes to it: opening it for reading would wait forever.
        return file.remove() && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0
                   ? QString()
                   : QStringLiteral("mkfifo");
    }
    return QStringLiteral("unknown damage ") + kind;
}

} // namespace varn::testing
