#pragma once

// A small paper as a teacher writes it (two sections, three slots, one figure), written into a
// folder, and zips of a folder's files, for the tests that read, check and add papers. They read
// zips with the reader they link (readZipsWithLinkedReader), where the program loads its module.

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "LibArchiveZipReader.h"
#include "ZipReaders.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace varn::testing {

// The paper a teacher writes, line for line: test_paperfile expects its faults on these lines.
inline const char *const sampleJson = R"json({
  "format": 1,
  "id": "sample-paper",
  "title": "地理　小テスト",
  "document": "question.md",
  "figures": [
    {"caption": "図１", "picture": "figures/map.png", "picture2x": "figures/map@2x.png",
     "text": "figures/map.txt"}
  ],
  "sections": [
    {"title": "第1問", "slots": [
      {"tab": "1-問1", "boxes": 4, "correct": 2, "points": 30,
       "explanation": "正解は②。", "wrong": {"1": "①は誤り。"}},
      {"tab": "1-問2", "boxes": 6, "consulted": 5, "correct": 5, "points": 30,
       "explanation": "正解は⑤。"}
    ]},
    {"title": "第2問", "slots": [
      {"tab": "2-問1", "boxes": 5, "consulted": 4, "correct": 1, "points": 40, "heading": "第2問　問1",
       "explanation": "正解は①。"}
    ]}
  ]
}
)json";

// Zips read as the program reads them, with the zip module's reader linked into the test.
inline void readZipsWithLinkedReader()
{
    varn::setZipReaders(varn::linkedZipReaders());
}

inline const QByteArray mapText = "図１　地図\n島が一つある。\n";

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct ZipEntry {
    QString name;
    QByteArray bytes;
    QString linkTarget; // a symlink entry when given
};

// Writes a zip of the folder's files (under prefix) and the extra entries, with libarchive.
inline void writeZip(const QString &zipPath, const QString &folder,
                     const QList<ZipEntry> &extra = {}, const QString &prefix = {})
{
    QList<ZipEntry> entries;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        entries << ZipEntry{prefix + QDir(folder).relativeFilePath(path), file.readAll(), {}};
    }
    entries << extra;
    const std::unique_ptr<archive, int (*)(archive *)> zip(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(zip.get());
    QCOMPARE(archive_write_open_filename(zip.get(), QFile::encodeName(zipPath).constData()),
             ARCHIVE_OK);
    for (const ZipEntry &e : entries) {
        const std::unique_ptr<archive_entry, void (*)(archive_entry *)> entry(archive_entry_new(),
                                                                              archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), e.name.toUtf8().constData());
        archive_entry_set_perm(entry.get(), 0644);
        if (!e.linkTarget.isEmpty()) {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), e.linkTarget.toUtf8().constData());
            QCOMPARE(archive_write_header(zip.get(), entry.get()), ARCHIVE_OK);
            continue;
        }
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_size(entry.get(), e.bytes.size());
        QCOMPARE(archive_write_header(zip.get(), entry.get()), ARCHIVE_OK);
        QCOMPARE(archive_write_data(zip.get(), e.bytes.constData(), e.bytes.size()),
                 static_cast<la_ssize_t>(e.bytes.size()));
    }
    QCOMPARE(archive_write_close(zip.get()), ARCHIVE_OK);
}

// The sample's files beside its paper.json, the json as given.
inline void writeSampleFiles(const QString &folder, const QString &json)
{
    const QDir dir(folder);
    writeFile(dir.filePath(QStringLiteral("paper.json")), json.toUtf8());
    writeFile(dir.filePath(QStringLiteral("question.md")), "# 地理　小テスト\n\n問1 …\n");
    writeFile(dir.filePath(QStringLiteral("figures/map.png")), png(40, 30));
    writeFile(dir.filePath(QStringLiteral("figures/map@2x.png")), png(80, 60));
    writeFile(dir.filePath(QStringLiteral("figures/map.txt")), mapText);
}

// The sample written as a folder (paper/) and zipped (sample.varnpaper) in a temporary folder,
// with its title and id changed when given.
struct SampleSource {
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("paper")); }
    QString zip() const { return dir.filePath(QStringLiteral("sample.varnpaper")); }
    explicit SampleSource(const QString &title = {}, const QString &id = {})
    {
        QString json = QString::fromUtf8(sampleJson);
        if (!title.isEmpty())
            json.replace(QStringLiteral("地理　小テスト"), title);
        if (!id.isEmpty())
            json.replace(QStringLiteral("\"sample-paper\""), QStringLiteral("\"%1\"").arg(id));
        writeSampleFiles(folder(), json);
        writeZip(zip(), folder());
    }
};

} // namespace varn::testing
