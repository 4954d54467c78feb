// Without a desktop session bus the program asks for none: the D-Bus library would otherwise
// start a bus daemon of its own that outlives the program.
#include "Session.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestSessionBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyAnExistingBus_data();
    void onlyAnExistingBus();
};

void TestSessionBus::onlyAnExistingBus_data()
{
    QTest::addColumn<QByteArray>("address");
    // The temporary folder stands in as `XDG_RUNTIME_DIR`: either it is not set at all, or it is
    // set to the folder, empty or holding a socket named `bus`.
    QTest::addColumn<QString>("runtime"); // "none", "empty" or "user bus"
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("a desktop names its bus")
        << QByteArray("unix:path=/run/x/bus") << "none" << QByteArray("unix:path=/run/x/bus");
    // When the socket exists, the address is left unset.
    QTest::newRow("the user bus is running") << QByteArray() << "user bus" << QByteArray();
    QTest::newRow("a runtime folder without a bus")
        << QByteArray() << "empty" << QByteArray("disabled:");
    QTest::newRow("no runtime folder") << QByteArray() << "none" << QByteArray("disabled:");
}

void TestSessionBus::onlyAnExistingBus()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, runtime);
    QTemporaryDir folder;
    int listener = -1;
    if (runtime == QLatin1String("user bus")) {
        // A listening socket where the user bus lives.
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bus")));
        // `where` starts zeroed, so the path must be strictly shorter than `sun_path` to keep its
        // terminating NUL.
        QVERIFY(size_t(path.size()) < sizeof(where.sun_path));
        std::copy(path.begin(), path.end(), where.sun_path);
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        // `bind` creates the socket file at the folder's `bus` path.
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&where), sizeof(where)), 0);
    }
    if (runtime == QLatin1String("none"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // The call reads both environment variables, so they are set before it.
    varn::useOnlyAnExistingSessionBus();
    // The socket file stays until the temporary folder is removed.
    if (listener >= 0)
        ::close(listener);
    QTEST(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "result");
}

QTEST_APPLESS_MAIN(TestSessionBus)
#include "test_sessionbus.moc"
