// Adding a paper to the user's papers folder, without a window: exactly the files the paper names
// are copied, a paper of the same id is replaced, or a system paper's id taken, only when asked,
// the built-in paper's id is refused, a folder that cannot be written is told, leaving nothing
// half made, and a copy a killed run left is cleared away.

#include "Paper.h"
#include "PaperInstall.h"
#include "PaperLibrary.h"
#include "testing/SamplePaper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <chrono>
#include <filesystem>

using varn::Paper;
using varn::PaperFaults;
using varn::PaperInstall;
using Result = varn::PaperInstall::Result;
using namespace varn::testing;

namespace {

// Every file and link under the folder, hidden ones too, by path relative to it; a link is marked.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder,
                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            continue;
        files << QDir(folder).relativeFilePath(path) +
                     (info.isSymLink() ? QStringLiteral(" (link)") : QString());
    }
    files.sort();
    return files;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Paper read(const QString &path)
{
    auto result = varn::readPaper(path);
    if (const auto *faults = std::get_if<PaperFaults>(&result))
        qWarning() << (faults->isEmpty() ? QString() : faults->first().text());
    return std::holds_alternative<Paper>(result) ? std::get<Paper>(result) : Paper();
}

const QStringList sampleFiles{QStringLiteral("figures/map.png"), QStringLiteral("figures/map.txt"),
                              QStringLiteral("figures/map@2x.png"), QStringLiteral("paper.json"),
                              QStringLiteral("question.md")};

} // namespace

class TestPaperInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_home; // XDG_DATA_HOME: never the real one
    QString papers() const { return varn::userPapersFolder(); }
    // XDG_DATA_DIRS's papers: the system's, never the real ones
    QString systemPapers() const { return m_home.filePath(QStringLiteral("system/varn/papers")); }

    using Source = SampleSource;

private Q_SLOTS:
    void initTestCase()
    {
        readZipsWithLinkedReader();
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(QStringLiteral("system"))));
        QCOMPARE(papers(), m_home.filePath(QStringLiteral("varn/papers")));
        QCOMPARE(varn::papersFolders(), (QStringList{papers(), systemPapers()}));
    }

    void cleanup() { QDir(m_home.path()).removeRecursively(); }

    // A folder keeps only what the paper names, each a plain file; a .varnpaper is taken as it is.
    void installsExactlyThePaper_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("folder") << false;
        QTest::newRow(".varnpaper") << true;
    }
    void installsExactlyThePaper()
    {
        QFETCH(bool, zipped);
        Source source;
        // What a teacher leaves lying about, and a link to a file inside the paper.
        writeFile(source.dir.filePath(QStringLiteral("paper/notes.txt")), "下書き\n");
        writeFile(source.dir.filePath(QStringLiteral("paper/drafts/old.md")), "# 古い\n");
        const QString text = source.dir.filePath(QStringLiteral("paper/figures/map.txt"));
        QVERIFY(QDir().mkpath(source.dir.filePath(QStringLiteral("paper/texts"))));
        QVERIFY(QFile::rename(text, source.dir.filePath(QStringLiteral("paper/texts/map.txt"))));
        QVERIFY(QFile::link(QStringLiteral("../texts/map.txt"), text));
        const QString from = zipped ? source.zip() : source.folder();
        if (zipped)
            writeZip(from, source.folder());
        const Paper paper = read(from);
        QCOMPARE(paper.id, QStringLiteral("sample-paper"));

        const PaperInstall outcome = varn::installPaper(from, paper, false);
        QCOMPARE(outcome.result, Result::Installed);
        const QString expected = papers() + (zipped ? QStringLiteral("/sample-paper.varnpaper")
                                                    : QStringLiteral("/sample-paper"));
        QCOMPARE(outcome.path, expected);
        // Nothing else in the folder: no copy under a temporary name is left behind.
        QCOMPARE(
            filesUnder(papers()),
            zipped ? QStringList{QStringLiteral("sample-paper.varnpaper")} : [] {
                QStringList files;
                for (const QString &file : sampleFiles)
                    files << QStringLiteral("sample-paper/") + file;
                return files;
            }());
        if (zipped) {
            QCOMPARE(bytesOf(expected), bytesOf(from));
        } else {
            for (const QString &file : sampleFiles)
                QCOMPARE(bytesOf(expected + '/' + file), bytesOf(source.folder() + '/' + file));
        }
        QCOMPARE(read(expected), paper);
        // And the program lists it as the user's.
        QStringList skipped;
        const auto installed = varn::installedPapers(&skipped);
        QVERIFY2(skipped.isEmpty(), qPrintable(skipped.join('\n')));
        QCOMPARE(installed.size(), 2u);
        QCOMPARE(installed[1].id, QStringLiteral("sample-paper"));
        QCOMPARE(installed[1].path, expected);
    }

    // What holds the id (either name, or another paper of it) stays unless the student agreed
    // to replace it; replaced, only the new one is left, in either form.
    void replacing_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<bool>("oldZipped");
        QTest::addColumn<bool>("newZipped");
        QTest::newRow("folder by folder") << "sample-paper" << false << false;
        QTest::newRow("folder by .varnpaper") << "sample-paper" << false << true;
        QTest::newRow(".varnpaper by folder") << "sample-paper.varnpaper" << true << false;
        QTest::newRow("another name by folder") << "mine" << false << false;
        QTest::newRow("another .varnpaper name by .varnpaper") << "mine.varnpaper" << true << true;
    }
    void replacing()
    {
        QFETCH(QString, oldName);
        QFETCH(bool, oldZipped);
        QFETCH(bool, newZipped);
        const Source old(QStringLiteral("古い小テスト"));
        const QString oldPath = papers() + '/' + oldName;
        QVERIFY(QDir().mkpath(papers()));
        if (oldZipped)
            QVERIFY(QFile::copy(old.zip(), oldPath));
        else
            QVERIFY(QDir().rename(old.folder(), oldPath));
        const QStringList before = filesUnder(papers());

        const Source renewed(QStringLiteral("新しい小テスト"));
        const QString from = newZipped ? renewed.zip() : renewed.folder();
        const Paper paper = read(from);
        const PaperInstall refused = varn::installPaper(from, paper, false);
        QCOMPARE(refused.result, Result::AlreadyInstalled);
        QCOMPARE(refused.path, oldPath);
        QCOMPARE(filesUnder(papers()), before);
        QCOMPARE(read(oldPath).title, QStringLiteral("古い小テスト"));

        const PaperInstall replaced = varn::installPaper(from, paper, true);
        QCOMPARE(replaced.result, Result::Installed);
        QVERIFY(!QFileInfo::exists(oldPath) || oldPath == replaced.path);
        QCOMPARE(QDir(papers()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QFileInfo(replaced.path).fileName()});
        QCOMPARE(read(replaced.path).title, QStringLiteral("新しい小テスト"));
    }

    // The built-in paper's id is never taken: not even the folder is made.
    void builtInIdRefused()
    {
        const Source source({}, varn::builtInEntry().id);
        const Paper paper = read(source.folder());
        QCOMPARE(paper.id, QStringLiteral("varn-geography-1"));
        for (const bool replace : {false, true})
            QCOMPARE(varn::installPaper(source.folder(), paper, replace).result, Result::BuiltInId);
        QVERIFY(!QFileInfo::exists(papers()));
    }

    // A papers folder that cannot be made is told with the place and the reason.
    void unwritableFolderTold()
    {
        const Source source;
        writeFile(m_home.filePath(QStringLiteral("varn")), "not a folder\n");
        const PaperInstall outcome =
            varn::installPaper(source.folder(), read(source.folder()), false);
        QCOMPARE(outcome.result, Result::Failed);
        QVERIFY2(outcome.path.startsWith(m_home.filePath(QStringLiteral("varn"))),
                 qPrintable(outcome.path));
        QVERIFY(!outcome.error.isEmpty());
    }

    // A file gone since the paper was read fails the copy, and nothing is left in the folder.
    void failedCopyLeavesNothing()
    {
        const Source source;
        const Paper paper = read(source.folder());
        QVERIFY(QFile::remove(source.folder() + QStringLiteral("/figures/map@2x.png")));
        const PaperInstall outcome = varn::installPaper(source.folder(), paper, false);
        QCOMPARE(outcome.result, Result::Failed);
        QVERIFY2(outcome.path.endsWith(QStringLiteral("figures/map@2x.png")),
                 qPrintable(outcome.path));
        QCOMPARE(QDir(papers()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A copy left by a run killed mid-copy is removed by the next addition, once its process is
    // gone and it has lain there a while; one that may still be under way stays.
    void abandonedCopiesRemoved_data()
    {
        QTest::addColumn<QString>("owner"); // whose process id the name carries
        QTest::addColumn<bool>("old");      // last changed an hour ago
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed run's") << "gone" << true << true;
        QTest::newRow("a killed run's, just made") << "gone" << false << false;
        QTest::newRow("this run's") << "this" << true << false;
        QTest::newRow("no process id") << "none" << true << true;
        QTest::newRow("no process id, just made") << "none" << false << false;
    }
    void abandonedCopiesRemoved()
    {
        QFETCH(QString, owner);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        qint64 pid = QCoreApplication::applicationPid();
        if (owner == QLatin1String("gone")) {
            QProcess done;
            done.start(QStringLiteral("true"), {});
            QVERIFY(done.waitForStarted());
            pid = done.processId();
            QVERIFY(done.waitForFinished());
        }
        const QString name = owner == QLatin1String("none")
                                 ? QStringLiteral(".adding-a1B2c3")
                                 : QStringLiteral(".adding-%1-a1B2c3").arg(pid);
        const QString left = papers() + '/' + name;
        writeFile(left + QStringLiteral("/sample-paper/paper.json"), "{\n");
        if (old) {
            std::filesystem::last_write_time(QFile::encodeName(left).toStdString(),
                                             std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(1));
        }

        const Source source;
        const PaperInstall outcome =
            varn::installPaper(source.folder(), read(source.folder()), false);
        QCOMPARE(outcome.result, Result::Installed);
        QCOMPARE(read(outcome.path).id, QStringLiteral("sample-paper"));
        const QStringList expected = removed ? QStringList{QStringLiteral("sample-paper")}
                                             : QStringList{name, QStringLiteral("sample-paper")};
        QCOMPARE(QDir(papers()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 expected);
    }

    // A paper of a system paper's id would be listed in its place: it is added only when the
    // student agreed, and then the system paper is named as the one it hides.
    void systemPaperIdAsked()
    {
        const Source system(QStringLiteral("学校の小テスト"));
        QVERIFY(QDir().mkpath(systemPapers()));
        const QString systemPath = systemPapers() + QStringLiteral("/school.varnpaper");
        QVERIFY(QFile::copy(system.zip(), systemPath));

        const Source own(QStringLiteral("自分の小テスト"));
        const Paper paper = read(own.folder());
        const PaperInstall asked = varn::installPaper(own.folder(), paper, false);
        QCOMPARE(asked.result, Result::SystemId);
        QCOMPARE(asked.path, systemPath);
        QVERIFY(!QFileInfo::exists(papers()));

        const PaperInstall added = varn::installPaper(own.folder(), paper, true);
        QCOMPARE(added.result, Result::Installed);
        QStringList skipped;
        std::vector<varn::PaperEntry> hidden;
        const auto installed = varn::installedPapers(&skipped, &hidden);
        QCOMPARE(installed.size(), 2u);
        QCOMPARE(installed[1].title, QStringLiteral("自分の小テスト"));
        QCOMPARE(installed[1].path, added.path);
        QCOMPARE(hidden.size(), 1u);
        QCOMPARE(hidden[0].id, QStringLiteral("sample-paper"));
        QCOMPARE(hidden[0].title, QStringLiteral("学校の小テスト"));
        QCOMPARE(hidden[0].path, systemPath);
        QCOMPARE(skipped.size(), 1);

        // Replacing the user's own copy asks about that one, not the system's again.
        QCOMPARE(varn::installPaper(own.zip(), paper, false).result, Result::AlreadyInstalled);
    }
};

QTEST_GUILESS_MAIN(TestPaperInstall)
#include "test_paperinstall.moc"
