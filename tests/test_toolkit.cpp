// The toolkit layer on its own: its run-time errors and how they are told, the multimedia
// control's checked writes, and the program folder the chime is found in.
#include "Dispatcher.h"
#include "MultimediaControl.h"
#include "ProgramFolder.h"
#include "RuntimeError.h"
#include "testing/RecordingDevice.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace varn;
using namespace varn::testing;

class TestToolkit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorBoxText_data();
    void errorBoxText();
    void oneErrorBoxAtATime();
    void multimediaControlRejectsUnknownWrites();
    void chimePath_data();
    void chimePath();
};

// Each row pairs a RuntimeError number with the main text its message box must show; the detail
// passed to the error is checked apart.
void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing array element") << RuntimeError::NoSuchElement << "実行時エラー '340':";
    QTest::newRow("invalid property value")
        << RuntimeError::InvalidProperty << "実行時エラー '380':";
}

void TestToolkit::errorBoxText()
{
    QFETCH(int, number);
    const Dispatcher dispatcher(Dispatcher::messageBox()); // the toolkit's own report
    QString shown, detail;
    // The timer polls every 10 ms for a visible message box, reads its text and accepts it; the
    // check after run expects the box to be read and closed before run returns.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(t); box && box->isVisible()) {
                shown = box->text();
                detail = box->informativeText();
                box->accept();
            }
        }
    });
    reader.start(10);
    // The throw is caught by the dispatcher and reported through its message box instead of
    // escaping the test.
    dispatcher.run([number] { throw RuntimeError(number, QStringLiteral("詳細")); });
    QTEST(shown, "text");
    QCOMPARE(detail, QStringLiteral("詳細"));
}

// A second failure raised while the first box is still open must not add another box: exactly one
// is counted.
void TestToolkit::oneErrorBoxAtATime()
{
    const Dispatcher dispatcher(Dispatcher::messageBox()); // the toolkit's own report
    auto fail = [] { throw RuntimeError(RuntimeError::NoSuchElement, QStringLiteral("test")); };
    auto openBoxes = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(t); box && box->isVisible())
                boxes << box;
        }
        return boxes;
    };
    // Once the first box is up, a second failing tick comes while it is open; a little later
    // the boxes on screen are counted and closed.
    int boxesSeen = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        const QList<QMessageBox *> boxes = openBoxes();
        boxesSeen = int(boxes.size());
        // Stopping before accepting makes the count a single snapshot; accepting every box lets
        // each pending run call return.
        closer.stop();
        for (QMessageBox *box : boxes)
            box->accept();
    });
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (openBoxes().isEmpty())
            return;
        // The watcher stops before the second failure, so later ticks cannot raise a third one.
        watcher.stop();
        closer.start(50);
        dispatcher.run(fail);
    });
    watcher.start(10);
    dispatcher.run(fail);
    QCOMPARE(boxesSeen, 1);
}

// A write to a property id the control doesn't know fails with UnknownProperty, while an
// unaccepted value for a known property fails with InvalidProperty.
void TestToolkit::multimediaControlRejectsUnknownWrites()
{
    MultimediaControl control(
        [] { return std::make_unique<RecordingDevice>(std::make_shared<QStringList>()); });
    try {
        control.setPropertyById(21, QStringLiteral("x"));
        QFAIL("an unknown property was accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), RuntimeError::UnknownProperty);
    }
    try {
        control.setPropertyById(MultimediaControl::CommandProperty, QStringLiteral("Eject"));
        QFAIL("an unknown command was accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), RuntimeError::InvalidProperty);
    }
}

// Drive and POSIX folders alike: "C:\\exam" gains a backslash and "/opt/varn" a slash, while
// "C:\\", "/" and "/opt/varn/" already end in one and get no second.
void TestToolkit::chimePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("drive folder") << "C:\\exam"
                                  << "C:\\exam\\Zikan.wav";
    QTest::newRow("drive root") << "C:\\"
                                << "C:\\Zikan.wav";
    QTest::newRow("folder") << "/opt/varn"
                            << "/opt/varn/Zikan.wav";
    QTest::newRow("root") << "/"
                          << "/Zikan.wav";
    QTest::newRow("trailing slash") << "/opt/varn/"
                                    << "/opt/varn/Zikan.wav";
}

void TestToolkit::chimePath()
{
    QFETCH(QString, folder);
    // The chime's file name is appended directly after the separator, so each row's path must come
    // out exactly as listed.
    QTEST(withTrailingSeparator(folder) + QStringLiteral("Zikan.wav"), "path");
}

QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
