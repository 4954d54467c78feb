// Papers read from files: a small paper written here as a teacher would write it, read from a
// folder and from a .varnpaper zip, each fault a teacher or a hostile file can make reported at
// its place, and the built-in paper's folder read back with the answer key of the paper.

#include "AnswerKey.h"
#include "AttemptRecord.h"
#include "ExamPaper.h"
#include "Paper.h"
#include "testing/SamplePaper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest/QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <functional>
#include <memory>

#ifndef VARN_SOURCE_DIR
#error "VARN_SOURCE_DIR must name the repository root"
#endif

using varn::Paper;
using varn::PaperFaults;
using namespace varn::testing;

namespace {

// Computes the CRC-32 that PNG chunks carry, one bit at a time: the register starts all ones, each
// byte is XORed into the low end, and eight shift steps fold in the reflected polynomial whenever
// the bit shifted out was set.
quint32 crc32(const QByteArray &bytes)
{
    // Starting from all ones rather than zero makes leading zero bytes change the result, as the
    // PNG checksum expects.
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast to quint8 keeps a char above 0x7f from being sign-extended into the upper bits
        // of the register.
        crc ^= static_cast<quint8>(c);
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero when it is not, so the
        // polynomial is XORed in only on a set bit, with no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The final inversion completes the standard CRC-32; without it no PNG reader would accept the
    // chunk's checksum.
    return ~crc;
}

// Lays out one PNG chunk: a 4-byte big-endian length, the 4-byte type, the data, then the CRC. An
// IEND chunk with empty data comes out as 12 bytes: four zero bytes, "IEND" and its CRC.
QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    // The length counts the data alone, not the type or the CRC.
    qToBigEndian(static_cast<quint32>(data.size()), out.data());
    QByteArray crc(4, '\0');
    // The CRC covers the type and the data but not the length field.
    qToBigEndian(crc32(type + data), crc.data());
    return out + type + data + crc;
}

// A PNG whose header claims width x height and whose data is a few bytes: decoding it would
// ask for gigabytes.
QByteArray claimedPng(quint32 width, quint32 height)
{
    // IHDR data is 13 bytes: width, height, bit depth, colour type, then compression, filter and
    // interlace, which stay zero here.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    // Signature, IHDR, an 8-byte IDAT and IEND make a file whose header alone can be read. At
    // 30000×30000 RGB with 8 bits per sample that is 900 million pixels, 2.7 GB, so the reader
    // must refuse by the header's size before it decodes anything.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray(8, 'x')) + chunk("IEND", {});
}

// "# 地理　小テスト\n\n問1 正しいものを選べ。\n" and "地理" as a Japanese editor saves them by
// default on Windows.
const QByteArray shiftJisMarkdown =
    "# \x92n\x97\x9d\x81@\x8f\xac\x83"
    "e\x83X\x83g\n\n"
    "\x96\xe2"
    "1 \x90\xb3\x82\xb5\x82\xa2\x82\xe0\x82\xcc\x82\xf0\x91I\x82\xd7\x81"
    "B\n";
// Spliced into a paper.json written as raw bytes in the "paper.json in Shift_JIS" row, so no UTF-8
// conversion touches it on the way to disk.
const QByteArray shiftJisTitle = "\x92n\x97\x9d";

// The sample paper in a temporary folder, to be spoilt by one row of the table.
struct Sample {
    // Holds the paper's files; QTemporaryDir removes it when the Sample goes out of scope, so each
    // test starts from a fresh copy.
    QTemporaryDir dir;
    // A second temporary folder that is not under dir, used as the target of the symlink row so
    // that the link points out of the paper.
    QTemporaryDir outside;
    // Rows edit this text before write() puts it on disk; later edits have no effect on files
    // already written.
    QString json = QString::fromUtf8(sampleJson);
    // Extra entries added to the zip beyond the folder's files; only faultyPaper reads them, and
    // only for rows of Form::Zip.
    QList<ZipEntry> zipExtra;

    // Resolves a path inside the paper folder, used by the after steps that overwrite, remove or
    // link files there.
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // Checks that the text is present before replacing it, so a row whose search text no longer
    // matches sampleJson fails with that text as its message instead of testing an unspoilt paper.
    void replace(const char *from, const char *to)
    {
        QVERIFY2(json.contains(QString::fromUtf8(from)), from);
        // QString::replace changes every occurrence, not just the first, so a search text that
        // appears twice spoils both places.
        json.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    }
    // Writes json and the sample's other files into dir; it must run after every spoil step and
    // before every after step, because it would overwrite what an after step changes.
    void write() { writeSampleFiles(dir.path(), json); }
};

// Gives the text of each fault when the read failed and an empty list when it produced a Paper, so
// the same call serves as the failure message and as the no-fault check.
QStringList faultLines(const std::variant<Paper, PaperFaults> &read)
{
    QStringList lines;
    // std::get_if returns null for a Paper, which leaves the list empty.
    if (const auto *faults = std::get_if<PaperFaults>(&read))
        for (const auto &fault : *faults)
            lines << fault.text();
    return lines;
}

// Chooses whether faultyPaper checks the spoilt folder itself or a .varnpaper zip built from it.
enum class Form { Folder, Zip };

// One row of the faulty-paper table: how to spoil the sample and which fault lines checkPaper must
// then give.
struct Spoiling {
    // Becomes the data row's name, so it must be unique within the table.
    const char *name;
    Form form;
    // Either function may be left empty as {}; faultyPaper calls only those that are set. spoil
    // edits the JSON text, while after changes files on disk that write() would otherwise replace.
    std::function<void(Sample &)> spoil; // before the files are written
    std::function<void(Sample &)> after; // after
    // Matched by index against checkPaper's lines, and the counts must agree, so the order of
    // faults in a row is part of what is tested.
    QStringList expected;                // fragments of one fault line each
};

// A short name for QString::fromUtf8 that keeps the long UTF-8 expected lines of the table
// readable.
QString ln(const char *text)
{
    return QString::fromUtf8(text);
}

// The table is built once in a function-local static on first call and shared: faultyPaper_data
// takes its names and count, faultyPaper takes each row by index.
const QList<Spoiling> &spoilings()
{
    static const QList<Spoiling> rows{
        {"malformed JSON",
         Form::Folder,
         [](Sample &s) { s.replace("\"sample-paper\",", "\"sample-paper\""); },
         {},
         {ln("paper.json:4: not valid JSON")}},
        {"format 3",
         Form::Folder,
         [](Sample &s) { s.replace("\"format\": 1", "\"format\": 3"); },
         {},
         {ln("paper.json:2: format: format 3 is not one this program reads")}},
        {"figure file missing",
         Form::Folder,
         {},
         [](Sample &s) { QVERIFY(QFile::remove(s.path(QStringLiteral("figures/map.png")))); },
         {ln("paper.json:7: figure 1 (図１), picture: figures/map.png is not in the paper")}},
        {"figure without text",
         Form::Folder,
         [](Sample &s) { s.replace(",\n     \"text\": \"figures/map.txt\"", ""); },
         {},
         {ln("paper.json:7: figure 1 (図１), text: missing")}},
        {"path with ..",
         Form::Folder,
         [](Sample &s) { s.replace("\"figures/map.png\"", "\"figures/../../map.png\""); },
         {},
         {ln("paper.json:7: figure 1 (図１), picture: figures/../../map.png: a path in the paper "
             "must be relative")}},
        {"absolute path",
         Form::Folder,
         [](Sample &s) { s.replace("\"question.md\"", "\"/etc/passwd\""); },
         {},
         {ln("paper.json:5: document: /etc/passwd: a path in the paper must be relative")}},
        {"backslash path",
         Form::Folder,
         [](Sample &s) { s.replace("\"figures/map.txt\"", "\"figures\\\\map.txt\""); },
         {},
         {ln("paper.json:8: figure 1 (図１), text: figures\\map.txt: a path")}},
        {"drive letter path",
         Form::Folder,
         [](Sample &s) { s.replace("\"question.md\"", "\"c:question.md\""); },
         {},
         {ln("paper.json:5: document: c:question.md: a path in the paper must be relative and "
             "stay inside it (this one is a drive letter)")}},
        {"symlink out of the folder",
         Form::Folder,
         {},
         [](Sample &s) {
             // The secret file lies in the outside folder, so it belongs to no part of the paper.
             const QString secret = s.outside.filePath(QStringLiteral("secret.txt"));
             writeFile(secret, "not the teacher's\n");
             // The link takes the place of the figure's text file, so the real file must go first.
             QVERIFY(QFile::remove(s.path(QStringLiteral("figures/map.txt"))));
             // Done as an after step so that write() has already run and cannot put the real text
             // file back over the link.
             QVERIFY(QFile::link(secret, s.path(QStringLiteral("figures/map.txt"))));
         },
         {ln("paper.json:8: figure 1 (図１), text: figures/map.txt is a link to a file outside")}},
        {"points not 100, each section's beside",
         Form::Folder,
         [](Sample &s) { s.replace("\"points\": 40", "\"points\": 39"); },
         {},
         {ln("paper.json:10: sections: the points add up to 99, not 100 (第1問 60, 第2問 39)")}},
        {"fields of format 2 in a format-1 paper",
         Form::Folder,
         [](Sample &s) {
             s.replace(
                 "\"title\": \"地理　小テスト\",",
                 "\"title\": \"地理　小テスト\", \"minutes\": 50, \"average\": \"平均 61 点\", "
                 "\"passLines\": [{\"from\": 0, \"title\": \"t\", \"message\": \"m\"}],");
         },
         {},
         {ln("paper.json:4: minutes: a field of format 2: write \"format\": 2 to use it"),
          ln("paper.json:4: passLines: a field of format 2"),
          ln("paper.json:4: average: a field of format 2")}},
        {"pass lines checked whole",
         Form::Folder,
         [](Sample &s) {
             // The format goes to 2 first; otherwise passLines would be refused as a format-2
             // field before any band was checked.
             s.replace("\"format\": 1", "\"format\": 2");
             // Four bands: the second repeats 80, the third starts past 100, and the fourth's
             // title is only a space, so a blank title counts as empty. Band A gives no fault, and
             // since a band starts at 0, the no-zero fault is absent.
             s.replace("\"title\": \"地理　小テスト\",",
                       "\"title\": \"地理　小テスト\", \"passLines\": ["
                       "{\"from\": 80, \"title\": \"A\", \"message\": \"a\"}, "
                       "{\"from\": 80, \"title\": \"B\", \"message\": \"b\"}, "
                       "{\"from\": 101, \"title\": \"C\", \"message\": \"c\"}, "
                       "{\"from\": 0, \"title\": \" \", \"message\": \"d\"}],");
         },
         {},
         {ln("paper.json:4: pass line 2, from: two bands start at 80"),
          ln("paper.json:4: pass line 3, from: 101 is not from 0 to 100"),
          ln("paper.json:4: pass line 4, title: must not be empty")}},
        {"pass lines with no band from 0",
         Form::Folder,
         [](Sample &s) {
             // Again format 2, so that passLines is allowed at all.
             s.replace("\"format\": 1", "\"format\": 2");
             // A single band from 60 leaves scores 0 to 59 with no band, which is the one fault
             // expected.
             s.replace("\"title\": \"地理　小テスト\",",
                       "\"title\": \"地理　小テスト\", \"passLines\": ["
                       "{\"from\": 60, \"title\": \"A\", \"message\": \"a\"}],");
         },
         {},
         {ln("paper.json:4: passLines: no band starts at 0: the lowest band must start at 0")}},
        {"more figures than the question paper has tabs for",
         Form::Folder,
         [](Sample &s) {
             // A copy of the sample's own figure, with the same caption and files, so every copy
             // is valid apart from the count.
             const char *figure = R"({"caption": "図１", "picture": "figures/map.png",
     "text": "figures/map.txt"})";
             QStringList figures;
             // 33 copies plus the sample's own figure make 34, two over the limit of 32 in the
             // expected line.
             for (int i = 0; i < 33; ++i)
                 figures << QString::fromUtf8(figure);
             s.json.replace(QStringLiteral("\"figures\": ["), QStringLiteral("\"figures\": [") +
                                                                  figures.join(QLatin1Char(',')) +
                                                                  QLatin1Char(','));
         },
         {},
         {ln("paper.json:6: figures: 34 figures, more than the 32 a paper may have")}},
        {"right box beyond the boxes",
         Form::Folder,
         [](Sample &s) { s.replace("\"correct\": 2", "\"correct\": 7"); },
         {},
         {ln("paper.json:12: section 1, slot 1 (1-問1), correct: 7 is more than its 4 boxes")}},
        {"a slot without its tab is named by its place alone",
         Form::Folder,
         [](Sample &s) {
             // Without its tab the slot can be named only as "section 1, slot 1"; the missing tab
             // is itself a fault.
             s.replace("\"tab\": \"1-問1\", ", "");
             // A second fault on the same slot shows that a later line for that slot also goes
             // without the tab's name.
             s.replace("\"correct\": 2", "\"correct\": 7");
         },
         {},
         {ln("paper.json:12: section 1, slot 1, tab: missing"),
          ln("paper.json:12: section 1, slot 1, correct: 7 is more than its 4 boxes")}},
        {"a misspelt field is named with the tab written after it",
         Form::Folder,
         [](Sample &s) { s.replace("\"correct\": 2", "\"corect\": 2"); },
         {},
         {ln("paper.json:12: section 1, slot 1 (1-問1), corect: not a field"),
          ln("paper.json:12: section 1, slot 1 (1-問1), correct: missing")}},
        {"right box beyond those read",
         Form::Folder,
         [](Sample &s) { s.replace("\"correct\": 5", "\"correct\": 6"); },
         {},
         {ln("paper.json:14: section 1, slot 2 (1-問2), correct: 6 is more than the 5 boxes "
             "marking reads")}},
        {"seven boxes",
         Form::Folder,
         [](Sample &s) { s.replace("\"boxes\": 5", "\"boxes\": 7"); },
         {},
         {ln("paper.json:18: section 2, slot 1 (2-問1), boxes: 7 boxes: a slot has 4 to 6")}},
        {"right choice among the wrong",
         Form::Folder,
         [](Sample &s) { s.replace("{\"1\": \"①は誤り。\"}", "{\"2\": \"②は誤り。\"}"); },
         {},
         {ln("paper.json:13: section 1, slot 1 (1-問1), wrong.2: choice 2 is the right one")}},
        {"picture claiming 30000x30000 pixels",
         Form::Folder,
         {},
         [](Sample &s) {
             // Overwrites the real picture after write(); 30000 is far over the 4096 limit in each
             // direction.
             writeFile(s.path(QStringLiteral("figures/map.png")), claimedPng(30000, 30000));
         },
         {ln("paper.json:7: figure 1 (図１), picture: figures/map.png is 30000×30000 pixels: at "
             "most 4096")}},
        {"every fault, in file order",
         Form::Folder,
         [](Sample &s) {
             s.replace("\"id\": \"sample-paper\"", "\"id\": \"Sample Paper\"");
             s.replace("\"correct\": 2", "\"correct\": 7");
             // The explanation becomes a number, which must be refused as not a string.
             s.replace("\"explanation\": \"正解は①。\"", "\"explanation\": 1");
         },
         {},
         {ln("paper.json:3: id: \"Sample Paper\" is not an id"),
          ln("paper.json:12: section 1, slot 1 (1-問1), correct: 7 is more than its 4 boxes"),
          ln("paper.json:19: section 2, slot 1 (2-問1), explanation: must be a string")}},
        // What a teacher writes by mistake, told as what it is, on its own line.
        {"a number in quotes, not counted into a total",
         Form::Folder,
         [](Sample &s) { s.replace("\"points\": 40", "\"points\": \"40\""); },
         {},
         {ln("paper.json:18: section 2, slot 1 (2-問1), points: points is written in quotes: "
             "write 40 without the quotes")}},
        {"a full-width number in quotes",
         Form::Folder,
         [](Sample &s) { s.replace("\"correct\": 2", "\"correct\": \"２\""); },
         {},
         {ln("paper.json:12: section 1, slot 1 (1-問1), correct: correct is written in quotes: "
             "write 2 without the quotes")}},
        {"a full-width digit",
         Form::Folder,
         [](Sample &s) { s.replace("\"correct\": 2", "\"correct\": ２"); },
         {},
         {ln("paper.json:12: full-width digit ２: write 2")}},
        {"full-width digits among half-width ones",
         Form::Folder,
         [](Sample &s) { s.replace("\"points\": 40", "\"points\": ４0"); },
         {},
         {ln("paper.json:18: full-width digits ４0: write 40")}},
        {"a comma at the end of a list",
         Form::Folder,
         [](Sample &s) { s.replace("\"正解は⑤。\"}", "\"正解は⑤。\"},"); },
         {},
         {ln("paper.json:15: a comma before ] (remove the comma at the end of line 15)")}},
        {"a comma at the end of an object, the brace on the next line",
         Form::Folder,
         [](Sample &s) { s.replace("\"正解は①。\"}", "\"正解は①。\",\n      }"); },
         {},
         {ln("paper.json:19: a comma before } (remove the comma at the end of line 19)")}},
        {"a comma before a brace on its line",
         Form::Folder,
         [](Sample &s) { s.replace("\"figures/map.txt\"}", "\"figures/map.txt\",}"); },
         {},
         {ln("paper.json:8: a comma before } (remove the comma before } on line 8)")}},
        {"comments of both kinds",
         Form::Folder,
         [](Sample &s) {
             s.replace("\"format\": 1,", "\"format\": 1, /* 形式は\n 1 */");
             s.replace("\"sections\": [", "\"sections\": [ // 二つの大問, \"第1問\"");
         },
         {},
         {ln("paper.json:2: JSON has no comments: remove the /* */ comment"),
          ln("paper.json:11: JSON has no comments: remove the // comment")}},
        {"a mistake told with the faults found past it",
         Form::Folder,
         [](Sample &s) {
             s.replace("\"sections\": [", "\"sections\": [ // 二つの大問");
             s.replace("\"correct\": 2", "\"correct\": 7");
         },
         {},
         {ln("paper.json:10: JSON has no comments: remove the // comment"),
          ln("paper.json:12: section 1, slot 1 (1-問1), correct: 7 is more than its 4 boxes")}},
        {"a mistake and what is still not JSON past it",
         Form::Folder,
         [](Sample &s) {
             s.replace("\"title\": \"地理　小テスト\",", "\"title\": \"地理　小テスト\", // 題名");
             s.replace("\"第1問\", \"slots\"", "\"第1問\" \"slots\"");
         },
         {},
         {ln("paper.json:4: JSON has no comments: remove the // comment"),
          ln("paper.json:11: not valid JSON")}},
        {"full-width signs outside quotes",
         Form::Folder,
         [](Sample &s) { s.replace("\"boxes\": 5,", "\"boxes\"：5，"); },
         {},
         {ln("paper.json:18: full-width ： outside quotes: write :"),
          ln("paper.json:18: full-width ， outside quotes: write ,")}},
        {"a question document in Shift_JIS",
         Form::Folder,
         {},
         [](Sample &s) { writeFile(s.path(QStringLiteral("question.md")), shiftJisMarkdown); },
         {ln("paper.json:5: document: question.md is not UTF-8 (it looks like Shift_JIS): save it "
             "as UTF-8")}},
        {"a figure's text in Shift_JIS",
         Form::Zip,
         {},
         [](Sample &s) { writeFile(s.path(QStringLiteral("figures/map.txt")), shiftJisMarkdown); },
         {ln("paper.json:8: figure 1 (図１), text: figures/map.txt is not UTF-8 (it looks like "
             "Shift_JIS): save it as UTF-8")}},
        {"a text file in another encoding, not known",
         Form::Folder,
         {},
         [](Sample &s) { writeFile(s.path(QStringLiteral("figures/map.txt")), "caf\xe9\n"); },
         {ln("paper.json:8: figure 1 (図１), text: figures/map.txt is not UTF-8 text")}},
        {"paper.json in Shift_JIS",
         Form::Folder,
         {},
         [](Sample &s) {
             writeFile(s.path(QStringLiteral("paper.json")),
                       QByteArray("{\n  \"format\": 1,\n  \"title\": \"") + shiftJisTitle +
                           "\"\n}\n");
         },
         {ln("paper.json:3: paper.json is not UTF-8 (it looks like Shift_JIS): save it as "
             "UTF-8")}},
        {"paper.json with a byte-order mark, its faults still on their lines",
         Form::Folder,
         [](Sample &s) {
             // With a byte-order mark before the first brace, the file must still be read, and the
             // later fault must keep its line number, 12.
             s.json.prepend(QChar(0xFEFF));
             s.replace("\"correct\": 2", "\"correct\": 7");
         },
         {},
         {ln("paper.json:12: section 1, slot 1 (1-問1), correct: 7 is more than its 4 boxes")}},
        {"zip with an oversized entry",
         Form::Zip,
         [](Sample &s) {
             // 17 MiB of zero bytes, 17,825,792 in all, is 1 MiB over the limit; the size is
             // computed in qsizetype. Zeros compress to very little, so only the unpacked size can
             // trigger the fault.
             s.zipExtra << ZipEntry{
                 QStringLiteral("big.bin"), QByteArray(qsizetype{17} * 1024 * 1024, '\0'), {}};
         },
         {},
         {ln("big.bin: more than 16 MiB unpacked")}},
        {"zip with a symlink entry",
         Form::Zip,
         [](Sample &s) {
             // The entry has no data, and its third field is set to /etc/passwd, which this row
             // relies on to make writeZip write it as a link.
             s.zipExtra << ZipEntry{
                 QStringLiteral("figures/passwd"), {}, QStringLiteral("/etc/passwd")};
         },
         {},
         {ln("figures/passwd: a link or special file in the zip")}},
        {"zip entry leading out",
         Form::Zip,
         [](Sample &s) {
             // An entry name that climbs out with .. must be refused by its name, before anything
             // is unpacked.
             s.zipExtra << ZipEntry{QStringLiteral("../evil.txt"), "x", {}};
         },
         {},
         {ln("../evil.txt: a path in the zip that leads out of the paper")}},
    };
    return rows;
}

// A paper of one section and one slot, as given, in the format given.
QString onePaper(int format, const QString &slot)
{
    // A minimal paper with one section holding the given slot object; %1 is the format and %2 the
    // slot's JSON. writeSampleFiles still writes question.md beside it.
    return QStringLiteral(R"({"format": %1, "id": "one", "title": "一問", "document": "question.md",
 "sections": [{"title": "第1問", "slots": [%2]}]})")
        .arg(format)
        .arg(slot);
}

// What a warned paper's check says after its summary line.
QStringList warningLines(const QString &path)
{
    // checkPaper reads the path again, apart from any readPaper call the test has made.
    const varn::PaperCheck check = varn::checkPaper(path);
    // A failed check returns all its lines, so the size comparison in warnings fails and shows the
    // faults.
    if (!check.ok)
        return check.lines;
    return check.lines.mid(1);
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name; QTest runs them in the order they are declared.
class TestPaperFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test, so zips are read with the reader linked into the test;
    // zipModule swaps readers and restores this one when it ends.
    void initTestCase() { readZipsWithLinkedReader(); }

    void samplePaperReads()
    {
        Sample sample;
        sample.write();
        // The folder path is read directly; the same files are zipped below.
        const auto read = varn::readPaper(sample.dir.path());
        // The fault lines become the failure message, so a failing read says why.
        QVERIFY2(std::holds_alternative<Paper>(read), qPrintable(faultLines(read).join('\n')));
        const Paper &paper = std::get<Paper>(read);
        QCOMPARE(paper.id, QStringLiteral("sample-paper"));
        QCOMPARE(paper.title, QStringLiteral("地理　小テスト"));
        QCOMPARE(paper.document.kind, Paper::DocumentKind::Markdown);
        QVERIFY(paper.document.bytes.startsWith("# 地理"));
        // 1u because the figure container's size is unsigned, and QCOMPARE needs both sides of one
        // type.
        QCOMPARE(paper.figures.size(), 1u);
        QCOMPARE(paper.figures[0].caption, QStringLiteral("図１"));
        QCOMPARE(paper.figures[0].text, QString::fromUtf8(mapText));
        // The sample's 1x picture is 40×30 and its 2x picture 80×60, so their bytes must come
        // through unchanged.
        QCOMPARE(paper.figures[0].pictureBytes.bytes(), png(40, 30));
        QCOMPARE(paper.figures[0].picture2xBytes.bytes(), png(80, 60));
        QCOMPARE(paper.sections.size(), 2u);
        QCOMPARE(paper.sections[1].title, QStringLiteral("第2問"));
        // Numbered in paper order; consulted, when not given, is the greater of 4 and the right
        // box.
        const std::vector<varn::AnswerSlot> key{
            {1, 4, 4, 2, 30}, {2, 6, 5, 5, 30}, {3, 5, 4, 1, 40}};
        // Each entry is number, boxes, consulted, right box and points. Slot 2 has 6 boxes and
        // right box 5, so it consults max(4, 5) = 5; slot 3 states consulted 4; the points add to
        // 30 + 30 + 40 = 100, as format 1 requires.
        QVERIFY(paper.answerSlots() == key);
        const Paper::Slot &first = paper.sections[0].slots[0];
        QCOMPARE(first.tab, QStringLiteral("1-問1"));
        QCOMPARE(first.explanation, QStringLiteral("正解は②。"));
        // The extra parentheses keep the comma inside the map's braces from splitting QVERIFY's
        // argument.
        QVERIFY((first.wrong == std::map<int, QString>{{1, QStringLiteral("①は誤り。")}}));
        QCOMPARE(paper.sections[1].slots[0].heading, QStringLiteral("第2問　問1"));

        // The same folder as a zip is the same paper.
        QTemporaryDir zipDir;
        const QString zip = zipDir.filePath(QStringLiteral("sample.varnpaper"));
        // Zips the folder's contents with no prefix, so paper.json lies at the top of the zip.
        writeZip(zip, sample.dir.path());
        const auto zipped = varn::readPaper(zip);
        QVERIFY2(std::holds_alternative<Paper>(zipped), qPrintable(faultLines(zipped).join('\n')));
        // Compares the whole Paper, pictures and texts included, not just a few fields.
        QVERIFY(std::get<Paper>(zipped) == paper);

        // The summary counts sections, answer slots and figures: 2, 3 and 1 for the sample.
        const varn::PaperCheck check = varn::checkPaper(zip);
        QVERIFY(check.ok);
        QCOMPARE(check.lines,
                 QStringList{QStringLiteral(
                     "地理　小テスト (sample-paper): 2 sections, 3 questions, 1 figures")});
    }

    // A format-2 paper says its own time, bands and average, and holds any total.
    void formatTwoPaperReads()
    {
        Sample sample;
        sample.replace("\"format\": 1", "\"format\": 2");
        // The bands are written out of order on purpose: 0, 32, 20.
        sample.replace(
            "\"title\": \"地理　小テスト\",",
            "\"title\": \"地理　小テスト\", \"minutes\": 25, \"average\": \"平均 21 点\", "
            "\"passLines\": [{\"from\": 0, \"title\": \"まだまだ\", \"message\": \"復習を。\"}, "
            "{\"from\": 32, \"title\": \"合格圏\", \"message\": \"この調子。\"}, "
            "{\"from\": 20, \"title\": \"あと一歩\", \"message\": \"見直しを。\"}],");
        // With slot 3 at 16 and both slots at 30 turned to 12, the total is 12 + 12 + 16 = 40,
        // which format 1 would refuse but format 2 accepts.
        sample.replace("\"points\": 40", "\"points\": 16");
        // Both slots carry "points": 30, and replace changes them both.
        sample.json.replace(QStringLiteral("\"points\": 30"), QStringLiteral("\"points\": 12"));
        sample.write();
        const auto read = varn::readPaper(sample.dir.path());
        QVERIFY2(std::holds_alternative<Paper>(read), qPrintable(faultLines(read).join('\n')));
        const Paper &paper = std::get<Paper>(read);
        QCOMPARE(paper.formatVersion, 2);
        QVERIFY(paper.minutes == 25);
        QCOMPARE(paper.average, QStringLiteral("平均 21 点"));
        // fullScore is the sum of the slots' points, 40 here, not a fixed 100.
        QCOMPARE(paper.fullScore(), 40);
        // Highest band first, whatever order they were written in.
        const std::vector<Paper::PassLine> bands{
            {32, QStringLiteral("合格圏"), QStringLiteral("この調子。")},
            {20, QStringLiteral("あと一歩"), QStringLiteral("見直しを。")},
            {0, QStringLiteral("まだまだ"), QStringLiteral("復習を。")}};
        // Sorted by starting score from highest: 32, 20, 0.
        QVERIFY(paper.passLines == bands);
        // A valid format-2 paper reads with no warnings at all.
        QVERIFY(paper.warnings.isEmpty());

        // A format-1 paper says none of these.
        Sample one;
        one.write();
        // std::get throws if the read had failed, which fails the test with an exception.
        const Paper old = std::get<Paper>(varn::readPaper(one.dir.path()));
        QCOMPARE(old.formatVersion, 1);
        // minutes is optional and stays empty when the paper does not give it.
        QVERIFY(!old.minutes);
        QVERIFY(old.passLines.empty());
        QVERIFY(old.average.isEmpty());
    }

    // What each format allows a slot and the paper's total, and which boxes marking reads when
    // consulted is not given.
    void slotRules_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("boxes");     // read, when no fault is expected
        QTest::addColumn<int>("consulted"); // read
        QTest::addColumn<QString>("fault"); // a fragment of the one fault line; empty when it reads
        // Wraps each slot's fields in an object with tab "1" and an explanation, so only the
        // fields under test vary; boxes and consulted are ignored on rows that expect a fault.
        const auto row = [](const char *name, int format, const char *slot, int boxes,
                            int consulted, const char *fault = "") {
            QTest::newRow(name) << format
                                << QStringLiteral(R"({"tab": "1", "explanation": "e", %1})")
                                       .arg(QString::fromUtf8(slot))
                                << boxes << consulted << QString::fromUtf8(fault);
        };
        // Format 1 allows 4 to 6 boxes, format 2 allows 2 to 10; each range is tested just inside
        // and just outside.
        row("format 1: 3 boxes", 1, R"("boxes": 3, "correct": 1, "points": 100)", 0, 0,
            "3 boxes: a slot has 4 to 6");
        row("format 1: 4 boxes", 1, R"("boxes": 4, "correct": 1, "points": 100)", 4, 4);
        row("format 1: 7 boxes", 1, R"("boxes": 7, "correct": 1, "points": 100)", 0, 0,
            "7 boxes: a slot has 4 to 6");
        row("format 2: 1 box", 2, R"("boxes": 1, "correct": 1, "points": 100)", 0, 0,
            "1 boxes: a slot has 2 to 10");
        row("format 2: 2 boxes", 2, R"("boxes": 2, "correct": 2, "points": 100)", 2, 2);
        row("format 2: 10 boxes", 2, R"("boxes": 10, "correct": 9, "points": 100)", 10, 10);
        row("format 2: 11 boxes", 2, R"("boxes": 11, "correct": 1, "points": 100)", 0, 0,
            "11 boxes: a slot has 2 to 10");
        // Format 1 without consulted reads max(4, 5) = 5 of the 6 boxes.
        row("format 1 reads the greater of 4 and the right box", 1,
            R"("boxes": 6, "correct": 5, "points": 100)", 6, 5);
        // max(4, 1) = 4, so box 5 of 5 is never read.
        row("format 1 reads 4 of 5 when the right box is 1", 1,
            R"("boxes": 5, "correct": 1, "points": 100)", 5, 4);
        row("format 2 reads every box", 2, R"("boxes": 5, "correct": 1, "points": 100)", 5, 5);
        // An explicit consulted is taken as written, 3 of 6.
        row("format 2 reads those it is told to", 2,
            R"("boxes": 6, "consulted": 3, "correct": 2, "points": 100)", 6, 3);
        row("format 2: a total of 40", 2, R"("boxes": 4, "correct": 1, "points": 40)", 4, 4);
        row("format 2: a total of 1000", 2, R"("boxes": 4, "correct": 1, "points": 1000)", 4, 4);
        // Format 2 allows any total up to 1000; 1001 is one over.
        row("format 2: a total of 1001", 2, R"("boxes": 4, "correct": 1, "points": 1001)", 0, 0,
            "sections: the points add up to 1001, more than the 1000 a paper may have");
        // A zero is refused on the slot itself, before any total is checked.
        row("format 2: a total of 0", 2, R"("boxes": 4, "correct": 1, "points": 0)", 0, 0,
            "slot 1 (1), points: 0 is not 1 or more");
        // Format 1 needs exactly 100, so a total of 40 is a fault there though it reads in format
        // 2.
        row("format 1: a total of 40", 1, R"("boxes": 4, "correct": 1, "points": 40)", 0, 0,
            "sections: the points add up to 40, not 100");
        row("format 1: points in quotes", 1, R"("boxes": 4, "correct": 1, "points": "100")", 0, 0,
            "slot 1 (1), points: points is written in quotes: write 100 without the quotes");
        row("format 1: points not a number", 1, R"("boxes": 4, "correct": 1, "points": "百")", 0, 0,
            "slot 1 (1), points: must be a whole number");
    }
    void slotRules()
    {
        QFETCH(int, format);
        QFETCH(QString, slot);
        QFETCH(int, boxes);
        QFETCH(int, consulted);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        writeSampleFiles(dir.path(), onePaper(format, slot));
        const auto read = varn::readPaper(dir.path());
        const QStringList faults = faultLines(read);
        // A fault row expects exactly one line, containing the fragment.
        if (!fault.isEmpty()) {
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults[0].contains(fault), qPrintable(faults[0]));
            return;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // at(0) is the only slot; the paper has one section with one slot.
        const varn::AnswerSlot key = std::get<Paper>(read).answerSlots().at(0);
        QCOMPARE(key.boxCount, boxes);
        QCOMPARE(key.consultedCount, consulted);
    }

    // A format-2 paper's time is whole minutes from 1 to 600.
    void minutes_data()
    {
        // Inserted into the JSON as written, so the quoted rows carry their own quotes.
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("fault"); // empty when it reads
        QTest::newRow("1") << QStringLiteral("1") << QString();
        QTest::newRow("600") << QStringLiteral("600") << QString();
        QTest::newRow("0") << QStringLiteral("0")
                           << QStringLiteral("minutes: 0 is not from 1 to 600");
        QTest::newRow("601") << QStringLiteral("601")
                             << QStringLiteral("minutes: 601 is not from 1 to 600");
        QTest::newRow("a number in quotes")
            << QStringLiteral("\"60\"")
            << QStringLiteral("minutes: minutes is written in quotes: write 60 without the quotes");
        QTest::newRow("a word") << QStringLiteral("\"六十分\"")
                                << QStringLiteral("minutes: must be a whole number");
    }
    void minutes()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, fault);
        Sample sample;
        sample.replace("\"format\": 1", "\"format\": 2");
        // The value takes the place of the title line's trailing comma, so it must be valid JSON
        // on its own or give the expected fault.
        sample.json.replace(
            QStringLiteral("\"title\": \"地理　小テスト\","),
            QStringLiteral("\"title\": \"地理　小テスト\", \"minutes\": %1,").arg(minutes));
        sample.write();
        const auto read = varn::readPaper(sample.dir.path());
        const QStringList faults = faultLines(read);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            // Compared with the text read as an integer, so "600" must come back as 600.
            QVERIFY(std::get<Paper>(read).minutes == minutes.toInt());
            return;
        }
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults[0].contains(fault), qPrintable(faults[0]));
    }

    // What reads but will not look or mark as meant is a warning line after the paper's own, and
    // the paper still reads.
    void warnings_data()
    {
        // Each column holds a function called unconditionally in warnings(), so rows with nothing
        // to do give none rather than an empty function.
        QTest::addColumn<std::function<void(Sample &)>>("spoil"); // before the files are written
        QTest::addColumn<std::function<void(Sample &)>>("after");
        QTest::addColumn<QStringList>("expected"); // a fragment of each warning line
        // Does nothing; the rows use it where faultyPaper's table would leave {}.
        const std::function<void(Sample &)> none = [](Sample &) {};
        // Replaces question.md after write(); the lambda keeps a pointer to a string literal,
        // which lasts for the whole run.
        const auto writeDocument = [](const char *text) {
            return std::function<void(Sample &)>(
                [text](Sample &s) { writeFile(s.path(QStringLiteral("question.md")), text); });
        };
        // Writes both the 1x and the 2x picture with the given sizes, after write() has put the
        // sample's pictures down.
        const auto pictures = [](QSize once, QSize twice) {
            return std::function<void(Sample &)>([once, twice](Sample &s) {
                writeFile(s.path(QStringLiteral("figures/map.png")),
                          png(once.width(), once.height()));
                writeFile(s.path(QStringLiteral("figures/map@2x.png")),
                          png(twice.width(), twice.height()));
            });
        };
        QTest::newRow("choices one a line run together")
            << none
            << writeDocument("# 地理\n\n問1 次から選べ。\n① 東京\n② 大阪  \n③ 京都\n\n- ア\n- イ\n")
            << QStringList{ln("warning: question.md:3: lines 3 to 5 will be shown run together as "
                              "one paragraph (Markdown joins lines that follow each other): put a "
                              "blank line between them, end each with two spaces or a backslash, "
                              "or make them a list")};
        // Every way of keeping lines apart at once: a backslash, two spaces, CRLF endings, a
        // table, a code fence, a numbered list and a quote. None may warn.
        QTest::newRow("lines kept apart")
            << none
            << writeDocument("# 地理\r\n\r\n① 東京\\\r\n② 大阪  \r\n③ 京都\r\n\r\n"
                             "| a | b |\n|---|---|\n| 1 | 2 |\n\n```\nx = 1\ny = 2\n```\n"
                             "1. ア\n2. イ\n> 引用\n> 続き\n")
            << QStringList{};
        // Twice 40×30 is 80×60; 90 is ten pixels too wide, so this warns.
        QTest::newRow("a 2x picture that is not twice the 1x one")
            << none << pictures(QSize(40, 30), QSize(90, 60))
            << QStringList{
                   ln("warning: paper.json:7: figure 1 (図１), picture2x: "
                      "figures/map@2x.png is 90×60 pixels, not twice figures/map.png (40×30)")};
        // 81×59 is within one pixel of 80×60 in each direction, so this is taken as rounding and
        // not warned.
        QTest::newRow("a pixel off a 2x picture is rounding")
            << none << pictures(QSize(40, 30), QSize(81, 59)) << QStringList{};
        // 1899×600 is shown at 633×200, a third of its size; even at 2x the display needs only
        // 1266×400, so the picture is warned as too large.
        QTest::newRow("a picture far larger than it is shown")
            << none << pictures(QSize(1899, 600), QSize(3798, 1200))
            << QStringList{ln("warning: paper.json:7: figure 1 (図１), picture: figures/map.png "
                              "is 1899×600 pixels, but it is shown at 633×200 (at twice the "
                              "resolution, with picture2x, 1266×400): make it smaller")};
        // 1266 is exactly twice the 633 shown width from the row above, and this is not warned.
        QTest::newRow("twice the room a figure has is not warned")
            << none << pictures(QSize(1266, 762), QSize(2532, 1524)) << QStringList{};
        // Dropping consulted leaves the 5-box slot at max(4, 1) = 4 boxes read, so box ⑤ cannot
        // count.
        QTest::newRow("format 1 leaves boxes beyond the default unread")
            << std::function<void(Sample &)>(
                   [](Sample &s) { s.replace("\"boxes\": 5, \"consulted\": 4,", "\"boxes\": 5,"); })
            << none
            << QStringList{ln("warning: paper.json:18: section 2, slot 1 (2-問1), boxes: 5 "
                              "boxes, but marking reads boxes 1 to 4 (format 1 reads the greater "
                              "of 4 and correct when consulted is not given): a tick in ⑤ is "
                              "never read; write \"consulted\": 5, or fewer boxes")};
        // The same slot in format 2 reads all 5 boxes, so nothing is warned.
        QTest::newRow("format 2 reads every box") << std::function<void(Sample &)>([](Sample &s) {
            s.replace("\"format\": 1", "\"format\": 2");
            s.replace("\"boxes\": 5, \"consulted\": 4,", "\"boxes\": 5,");
        }) << none << QStringList{};
    }
    void warnings()
    {
        QFETCH(std::function<void(Sample &)>, spoil);
        QFETCH(std::function<void(Sample &)>, after);
        QFETCH(QStringList, expected);
        Sample sample;
        // spoil changes the JSON before write(), and after changes the files after it, as in
        // faultyPaper.
        spoil(sample);
        sample.write();
        after(sample);
        const auto read = varn::readPaper(sample.dir.path());
        QVERIFY2(std::holds_alternative<Paper>(read), qPrintable(faultLines(read).join('\n')));
        const varn::PaperFaults &warnings = std::get<Paper>(read).warnings;
        // Anything a readable paper carries in warnings must be marked as a warning, never as a
        // fault.
        QVERIFY(std::all_of(warnings.begin(), warnings.end(),
                            [](const varn::PaperFault &w) { return w.isWarning(); }));
        const varn::PaperCheck check = varn::checkPaper(sample.dir.path());
        // A paper with warnings still passes its check.
        QVERIFY(check.ok);
        const QStringList lines = warningLines(sample.dir.path());
        // The count must match first, so an unexpected extra warning fails.
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].contains(expected[i]), qPrintable(lines.join('\n')));
    }

    void faultyPaper_data()
    {
        // Only an index is stored; the Spoiling itself, with its functions, is taken from the
        // shared table.
        QTest::addColumn<int>("row");
        for (int i = 0; i < spoilings().size(); ++i)
            QTest::newRow(spoilings()[i].name) << i;
    }
    void faultyPaper()
    {
        QFETCH(int, row);
        const Spoiling &spoiling = spoilings()[row];
        Sample sample;
        // spoil and after are optional in the table, and calling an empty std::function would
        // throw.
        if (spoiling.spoil)
            spoiling.spoil(sample);
        sample.write();
        if (spoiling.after)
            spoiling.after(sample);
        QString path = sample.dir.path();
        // zipDir is declared outside the if so the zip it holds lasts until checkPaper has read
        // it.
        QTemporaryDir zipDir;
        if (spoiling.form == Form::Zip) {
            path = zipDir.filePath(QStringLiteral("spoilt.varnpaper"));
            // The zip holds the spoilt folder's files plus the row's extra entries.
            writeZip(path, sample.dir.path(), sample.zipExtra);
        }
        const varn::PaperCheck check = varn::checkPaper(path);
        QVERIFY(!check.ok);
        // The line count is checked before the loop, which indexes expected by the lines' indices.
        QVERIFY2(check.lines.size() == spoiling.expected.size(),
                 qPrintable(check.lines.join('\n')));
        for (qsizetype i = 0; i < check.lines.size(); ++i)
            QVERIFY2(check.lines[i].contains(spoiling.expected[i]),
                     qPrintable(check.lines.join('\n')));
    }

    // What is not a paper at all says so, naming the file.
    void notAPaper_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The bytes come from a fixed formula rather than a random source, so every run tests the
        // same file.
        QByteArray random(4096, '\0');
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = static_cast<char>((i * 7919 + 13) % 251);
        QTest::newRow("random bytes")
            << random << QStringLiteral("random.varnpaper")
            << QStringLiteral("random.varnpaper: not a readable zip file");
        // An empty file gives the same fault as random bytes.
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("empty.varnpaper")
                                    << QStringLiteral("empty.varnpaper: not a readable zip file");
        // The bytes are JSON, yet a name not ending in .varnpaper is refused as not a paper.
        QTest::newRow("not .varnpaper") << QByteArray("{}") << QStringLiteral("paper.txt")
                                        << QStringLiteral("paper.txt: not a paper");
    }
    void notAPaper()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Every row writes a single file, and its path is what checkPaper is given.
        writeFile(dir.filePath(name), bytes);
        const varn::PaperCheck check = varn::checkPaper(dir.filePath(name));
        QVERIFY(!check.ok);
        // Exactly one line, which names the file.
        QCOMPARE(check.lines.size(), 1);
        QVERIFY2(check.lines[0].contains(expected), qPrintable(check.lines[0]));
    }

    // The program reads a zip with the module in its folder, loaded then: a paper reads with
    // it, and without it a zip is a fault saying so, while a folder still reads.
    void zipModule_data()
    {
        QTest::addColumn<bool>("moduleThere");
        QTest::newRow("the module built for the program") << true;
        QTest::newRow("a folder without it") << false;
    }
    void zipModule()
    {
        QFETCH(bool, moduleThere);
        QTemporaryDir empty;
        // Loads the zip module from the program's folder, or from an empty folder where no module
        // is found, and makes it the zip reader for this test.
        varn::setZipReaders(
            varn::zipModule(moduleThere ? QStringLiteral(VARN_PROGRAM_DIR) : empty.path()));
        // Puts the linked reader back when the test ends, even when a failed check returns early,
        // so later tests read zips as before.
        const auto readLinkedAfter = qScopeGuard([] { readZipsWithLinkedReader(); });
        SampleSource source;
        const auto fromZip = varn::readPaper(source.zip());
        QCOMPARE(std::holds_alternative<Paper>(fromZip), moduleThere);
        if (!moduleThere) {
            const QStringList lines = faultLines(fromZip);
            QCOMPARE(lines.size(), 1);
            // The fault starts with the zip's own path.
            QVERIFY2(lines[0].startsWith(source.zip() + QStringLiteral(": cannot read zip papers")),
                     qPrintable(lines[0]));
            // The fault names the module file that was looked for, so the user knows what is
            // missing.
            QVERIFY2(lines[0].contains(QStringLiteral("zip/libvarn-zip.so")), qPrintable(lines[0]));
        }
        // A folder does not need the zip module, so it must read with or without it.
        QVERIFY(std::holds_alternative<Paper>(varn::readPaper(source.folder())));
    }

    // The usual slip: zipping the folder instead of what it holds.
    void zippedFolderIsNamed()
    {
        Sample sample;
        sample.write();
        QTemporaryDir zipDir;
        const QString zip = zipDir.filePath(QStringLiteral("nested.varnpaper"));
        // The fourth argument puts every entry under sample/, as zipping the folder itself would.
        writeZip(zip, sample.dir.path(), {}, QStringLiteral("sample/"));
        const QStringList lines = varn::checkPaper(zip).lines;
        QCOMPARE(lines.size(), 1);
        // The fault names where paper.json was found inside the zip.
        QVERIFY2(lines[0].contains(QStringLiteral("no paper.json at the top of the paper (there "
                                                  "is sample/paper.json")),
                 qPrintable(lines[0]));
    }

    // The built-in paper, as its source folder, as compiled into the program and as the program
    // holds it: each reads, its key is the designed key, and it belongs to the attempts stored
    // before it was read as a paper (their identity, from the version-1 history fixture).
    void builtInPaper_data()
    {
        // An empty path makes builtInPaper read the program's own copy instead of a path.
        QTest::addColumn<QString>("path"); // empty: the program's own builtInPaper()
        QTest::addColumn<bool>("designed");
        QTest::newRow("source folder") << QStringLiteral(VARN_SOURCE_DIR "/content/paper") << false;
        // Only the copy compiled in, and the program's own, have the designed layout; the source
        // folder has not.
        QTest::newRow("compiled in") << QStringLiteral(":/paper") << true;
        QTest::newRow("the program's") << QString() << true;
    }

    void builtInPaper()
    {
        QFETCH(QString, path);
        QFETCH(bool, designed);
        // The program's paper is wrapped in the same variant as readPaper returns, so all three
        // rows go through the same checks.
        const auto read = path.isEmpty()
                              ? std::variant<Paper, varn::PaperFaults>(*varn::builtInPaper())
                              : varn::readPaper(path);
        QVERIFY2(std::holds_alternative<Paper>(read), qPrintable(faultLines(read).join('\n')));
        const Paper &paper = std::get<Paper>(read);
        QCOMPARE(paper.layout == Paper::Layout::Designed, designed);
        QCOMPARE(paper.id, QStringLiteral("varn-geography-1"));
        QCOMPARE(paper.title, QStringLiteral("地理 模擬試験"));
        // The identity is derived from the answer key and compared with a fixed value, so any
        // change to the key, however small, shows here.
        QCOMPARE(varn::paperIdentity(paper.answerKey()), QStringLiteral("96e7c707f99bb607"));
        const std::vector<varn::AnswerSlot> key = paper.answerSlots();
        // The key must match the fixtures' answer key slot by slot, and the ExamPaper instance's
        // slot of the same number.
        QCOMPARE(key.size(), varn::testing::answerKey.size());
        for (std::size_t i = 0; i < key.size(); ++i) {
            const auto &row = varn::testing::answerKey[i];
            // Built in the field order of AnswerSlot: number, boxes, consulted, right box, points.
            const varn::AnswerSlot expected{row.number, row.boxCount, row.consultedCount,
                                            row.correctChoice, row.points};
            QVERIFY2(key[i] == expected, qPrintable(QStringLiteral("slot %1").arg(i + 1)));
            QVERIFY(key[i] == varn::ExamPaper::instance().slot(row.number));
        }
        QList<int> perSection;
        for (const auto &section : paper.sections)
            perSection << static_cast<int>(section.slots.size());
        // 7 × 4 + 8 = 36 slots across the five sections.
        QCOMPARE(perSection, (QList<int>{7, 7, 7, 7, 8}));
        QCOMPARE(paper.figures.size(), 21u);
        QCOMPARE(paper.figures[0].caption, QStringLiteral("図１"));
        QVERIFY(!paper.figures[0].pictureBytes.bytes().isEmpty());
        QVERIFY(!paper.figures[0].text.isEmpty());
        QCOMPARE(paper.sections[0].title, QStringLiteral("第1問"));
        QCOMPARE(paper.sections[4].title, QStringLiteral("第5問"));
        QCOMPARE(paper.sections[0].slots[0].tab, QStringLiteral("1-問1"));
        QCOMPARE(paper.sections[2].slots[0].tab, QStringLiteral("3-問1-15"));
        QCOMPARE(paper.sections[4].slots[7].tab, QStringLiteral("5-問7"));
        // A figure may be a figure and a table at once, named by one caption.
        QCOMPARE(paper.figures[18].caption, QStringLiteral("図18,表5"));
        // The pictures compiled in, which the program leaves where they lie until shown, are the
        // folder's, checked as a teacher's are.
        const auto folder = varn::readPaper(QStringLiteral(VARN_SOURCE_DIR "/content/paper"));
        QVERIFY(std::holds_alternative<Paper>(folder));
        // Equality of the figures includes their picture bytes, so the compiled-in pictures must
        // match the folder's.
        QVERIFY(paper.figures == std::get<Paper>(folder).figures);

        // The folder's outline is the designed one, which files from before papers were named
        // are read with, so that a record of either is one paper's.
        const varn::AnswerKey folderKey = paper.answerKey();
        const varn::AnswerKey &builtIn = varn::builtInKey();
        // The folder's outline must equal the designed one, which records read before papers had
        // names are matched against.
        QCOMPARE(paper.outline(), varn::designedOutline());
        QCOMPARE(paper.outline().id, QStringLiteral("varn-geography-1"));
        QCOMPARE(folderKey.sectionCount(), 5);
        // Each slot of the built-in key must fall in the same section in the folder's key.
        for (int n = 1; n <= builtIn.slotCount(); ++n)
            QCOMPARE(folderKey.sectionOfSlot(n), builtIn.sectionOfSlot(n));
    }
};

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestPaperFile)
#include "test_paperfile.moc"
