/*
 * Checks SoundEffectDevice, which loads the chime wave into a QSoundEffect. Repeated opens of an
 * unchanged file load it only once, a missing or unplayable file creates no effect and plays
 * nothing, and a file that appears or is mended later loads on the next open. The last case runs a
 * whole ExamWindow without a chime file and checks that the countdown still ends on time and
 * reports no errors.
 */
#include "testing/ExamWindow.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>

using namespace varn;
using namespace varn::testing;

namespace {

const QString chimeSource = QStringLiteral(VARN_SOURCE_DIR "/content/Zikan.wav");

// Runs the event loop until the effect exists and has the wanted status, failing after ms
// milliseconds; effect() can be null, so it is checked first.
bool waitForStatus(SoundEffectDevice &device, QSoundEffect::Status status, int ms = 5000)
{
    return QTest::qWaitFor([&] { return device.effect() && device.effect()->status() == status; },
                           ms);
}

} // namespace

class TestChime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repeatedOpenDecodesOnce();
    void recoversOnceTheFileIsThere();
    void unplayableFilesStaySilent_data();
    void unplayableFilesStaySilent();
    void countdownEndsOnTimeWithoutChimeFile();
};

void TestChime::repeatedOpenDecodesOnce()
{
    SoundEffectDevice device;
    // A hundred opens made before loading finishes still count as a single load.
    for (int i = 0; i < 100; ++i)
        device.open(chimeSource);
    QCOMPARE(device.loadCount(), 1);
    QVERIFY(waitForStatus(device, QSoundEffect::Ready));
    // Opening the same file again once it is Ready does not load it a second time.
    device.open(chimeSource);
    QCOMPARE(device.loadCount(), 1);
    // Play starts the opened chime; Prev stops it and puts it back to its start.
    device.play();
    QVERIFY(device.effect()->isPlaying());
    device.rewind();
    QVERIFY(!device.effect()->isPlaying());
    QCOMPARE(device.effect()->status(), QSoundEffect::Ready);
    QCOMPARE(device.loadCount(), 1);
}

void TestChime::recoversOnceTheFileIsThere()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zikan.wav"));
    SoundEffectDevice device;
    device.open(path);
    device.open(path); // still missing: nothing is tried
    QCOMPARE(device.loadCount(), 0);
    device.rewind();
    device.play();
    QVERIFY2(!device.effect(), "nothing to play, and nothing was made to play it");

    QVERIFY(QFile::copy(chimeSource, path));
    // Once the file exists, the next open loads it.
    device.open(path);
    QCOMPARE(device.loadCount(), 1);
    QVERIFY(waitForStatus(device, QSoundEffect::Ready));

    // Deleted again: silent, and the old chime is not played in its place.
    QVERIFY(QFile::remove(path));
    device.open(path);
    device.play();
    QVERIFY(!device.effect());
}

void TestChime::unplayableFilesStaySilent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a wave") << QByteArray("This is a text file, not a sound.\n");
    QTest::newRow("truncated header") << QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16);
    QFile chime(chimeSource);
    QVERIFY(chime.open(QIODevice::ReadOnly));
    const QByteArray whole = chime.readAll();
    QTest::newRow("cut off in its data") << whole.left(whole.size() / 2);
    QByteArray compressed = whole;
    compressed[20] = 0x55; // an MP3 format tag
    QTest::newRow("not PCM") << compressed;
}

void TestChime::unplayableFilesStaySilent()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zikan.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // isPlayableWave refuses every row's content, so open makes no load.
    QVERIFY(!isPlayableWave(path));
    SoundEffectDevice device;
    device.open(path);
    QCOMPARE(device.loadCount(), 0);
    device.rewind();
    device.play();
    // Either no effect was made, or the one that exists is not playing.
    QVERIFY(!device.effect() || !device.effect()->isPlaying());

    // Mended on disk, the next open loads it. (Files are told apart by size and time; give the
    // file system's clock a moment so a same-sized replacement has a new time.)
    QTest::qWait(20);
    QFile::remove(path);
    QVERIFY(QFile::copy(chimeSource, path));
    device.open(path);
    QVERIFY(waitForStatus(device, QSoundEffect::Ready));
}

void TestChime::countdownEndsOnTimeWithoutChimeFile()
{
    QTemporaryDir emptyFolder;
    // The empty program folder leaves the window without a chime file, while real sound is
    // switched on.
    ExamWindow w({.programFolder = emptyFolder.path(), .realSound = true});
    w.clock->time = QTime(8, 15, 58);
    // Start at 8:15:58 sets the 1-minute countdown; the tick at 8:15:59 counts nothing, and the
    // one at 8:16:00, second 0, brings it to 0:00 and stops the timer.
    w.press(w.form->cmdスタート);
    w.tickAt(QTime(8, 15, 59));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:01"));
    w.tickAt(QTime(8, 16, 0));
    QCOMPARE(w.form->lbl秒->caption(), QStringLiteral("0:00"));
    QVERIFY(!w.form->tmr時間->isEnabled());
    QVERIFY(w.errors().isEmpty());
}

QTEST_MAIN(TestChime)
#include "test_chime.moc"
