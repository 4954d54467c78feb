#pragma once

// Another process holding a history file's write lock, as a second copy of the program or a
// backup tool does: tests/history/history_locker, started and driven through its stdin.

#include <QProcess>
#include <QString>

namespace varn::testing {

class HeldLock {
public:
    HeldLock(const QString &locker, const QString &file)
    {
        m_process.start(locker, {file});
        m_process.waitForStarted();
    }
    ~HeldLock()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    // Takes the lock; true once the other process holds it.
    bool lock() { return command("lock", "locked"); }
    // Lets it go; true once it is free.
    bool release() { return command("release", "released"); }

private:
    bool command(const char *line, const QByteArray &answer)
    {
        m_process.write(QByteArray(line) + '\n');
        while (m_process.waitForReadyRead(5000)) {
            m_read += m_process.readAllStandardOutput();
            if (m_read.contains(answer + '\n')) {
                m_read.clear();
                return true;
            }
        }
        return false;
    }

    QProcess m_process;
    QByteArray m_read;
};

} // namespace varn::testing
