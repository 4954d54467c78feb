#pragma once

// A desktop has a window manager: it reparents, decorates and maps the windows. The benchmarks
// that run on an X server of their own start openbox on it for as long as they measure.

#include <QProcess>
#include <QThread>

class WindowManager {
public:
    WindowManager()
    {
        m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_started = m_process.waitForStarted(5000);
        // It takes the screen a moment after it starts.
        if (m_started)
            QThread::msleep(500);
    }
    ~WindowManager()
    {
        m_process.terminate();
        m_process.waitForFinished(2000);
    }
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};
