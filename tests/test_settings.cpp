// The choices remembered in varn.conf: the files earlier versions left are read as they were
// meant, written as they would have written them, a write keeps the other choices, and with no
// file (--no-history) nothing is kept anywhere.
#include "ExamTime.h"
#include "PaperLibrary.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varn;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(VARN_SOURCE_DIR "/tests/settings/fixtures/") + name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixture copied where the test may write to it; empty when it could not be.
QString copyOf(const QTemporaryDir &dir, const QString &name)
{
    QString copy = dir.filePath(name);
    if (!QFile::copy(fixture(name), copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
        return {};
    return copy;
}

// The files earlier versions left, and what each holds; with noFile, also a file that is not
// there.
void earlierFiles(bool noFile)
{
    QTest::addColumn<QString>("name"); // the fixture; none there: no file at all
    QTest::addColumn<ExamTime>("time");
    QTest::addColumn<QString>("paperId"); // empty: no paper remembered
    QTest::addColumn<QString>("paperTitle");
    QTest::addColumn<QString>("storedPath"); // as the file holds it
    QTest::addColumn<QString>("openedPath"); // where the paper is read from
    QTest::newRow("a paper of the user's")
        << "users-paper.conf" << ExamTime(78) << "teacher-week-3"
        << "第3週の小テスト, 地理"
        << "/home/student/.local/share/varn/papers/teacher-week-3.varnpaper"
        << "/home/student/.local/share/varn/papers/teacher-week-3.varnpaper";
    QTest::newRow("the built-in paper, no path")
        << "built-in-no-path.conf" << ExamTime() << "varn-geography-1"
        << "地理 模擬試験" << QString() << ":/paper";
    QTest::newRow("the time alone")
        << "time-only.conf" << ExamTime(90) << QString() << QString() << QString() << QString();
    if (noFile)
        QTest::newRow("no file") << "none.conf" << ExamTime(1) << QString() << QString()
                                 << QString() << QString();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readAsTheyWereMeant_data() { earlierFiles(true); }
    void readAsTheyWereMeant();
    void writtenAsBefore_data() { earlierFiles(false); }
    void writtenAsBefore();
    void writeKeepsTheOtherChoice();
    void nothingWithoutAFile();
    void defaultFile_data();
    void defaultFile();
    void unkeptIsAFailure();
};

void TestSettings::readAsTheyWereMeant()
{
    QFETCH(QString, name);
    QFETCH(ExamTime, time);
    QFETCH(QString, paperId);
    QFETCH(QString, paperTitle);
    QFETCH(QString, openedPath);
    const Settings settings(fixture(name));
    QCOMPARE(examtime::remembered(settings), time);
    const std::optional<PaperEntry> paper = rememberedPaper(settings);
    QCOMPARE(paper.has_value(), !paperId.isEmpty());
    if (!paper)
        return;
    QCOMPARE(paper->id, paperId);
    QCOMPARE(paper->title, paperTitle);
    QCOMPARE(paper->path, openedPath);
    QCOMPARE(paper->builtIn, openedPath == QStringLiteral(":/paper"));
}

void TestSettings::writtenAsBefore()
{
    QFETCH(QString, name);
    QFETCH(ExamTime, time);
    QFETCH(QString, paperId);
    QFETCH(QString, paperTitle);
    QFETCH(QString, storedPath);
    const QByteArray before = bytesOf(fixture(name));
    QVERIFY(!before.isEmpty());
    // The same choices made in a new file: what an earlier version reads is what it wrote.
    QTemporaryDir dir;
    const Settings settings(dir.filePath(QStringLiteral("varn/varn.conf")));
    QVERIFY(settings.setExamTime(time));
    if (!paperId.isEmpty())
        QVERIFY(settings.setPaper({paperId, paperTitle, storedPath}));
    QCOMPARE(bytesOf(settings.filePath()), before);
}

void TestSettings::writeKeepsTheOtherChoice()
{
    QTemporaryDir dir;
    const Settings settings(copyOf(dir, QStringLiteral("users-paper.conf")));
    QVERIFY(!settings.filePath().isEmpty());
    QVERIFY(settings.setExamTime(std::nullopt));
    QCOMPARE(examtime::remembered(settings), ExamTime());
    QCOMPARE(rememberedPaper(settings)->title, QStringLiteral("第3週の小テスト, 地理"));
    QVERIFY(rememberPaper(settings, builtInEntry()));
    QVERIFY(rememberedPaper(settings)->builtIn);
    QCOMPARE(examtime::remembered(settings), ExamTime());
}

void TestSettings::nothingWithoutAFile()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const Settings none;
    QVERIFY(none.setExamTime(90));
    QVERIFY(rememberPaper(none, builtInEntry()));
    QCOMPARE(examtime::remembered(none), ExamTime(1));
    QVERIFY(!rememberedPaper(none));
    QVERIFY(QDir(home.path()).isEmpty());
    qunsetenv("XDG_CONFIG_HOME");
}

void TestSettings::defaultFile_data()
{
    QTest::addColumn<bool>("configHomeSet");
    QTest::newRow("XDG_CONFIG_HOME") << true;
    QTest::newRow("unset") << false;
}

void TestSettings::defaultFile()
{
    QFETCH(bool, configHomeSet);
    QTemporaryDir dir;
    const QByteArray home = QFile::encodeName(dir.filePath(QStringLiteral("home")));
    const QByteArray config = QFile::encodeName(dir.filePath(QStringLiteral("config")));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home);
    if (configHomeSet)
        qputenv("XDG_CONFIG_HOME", config);
    else
        qunsetenv("XDG_CONFIG_HOME");
    const QString file = Settings::defaultFilePath();
    qputenv("HOME", oldHome);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(file, QFile::decodeName(configHomeSet ? config + "/varn/varn.conf"
                                                   : home + "/.config/varn/varn.conf"));
}

void TestSettings::unkeptIsAFailure()
{
    // A file stands where the settings' folder would be made.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("varn")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Settings settings(dir.filePath(QStringLiteral("varn/varn.conf")));
    QVERIFY(!settings.setExamTime(60));
    QVERIFY(!rememberPaper(settings, builtInEntry()));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
