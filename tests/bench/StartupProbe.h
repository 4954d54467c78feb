#pragma once

// Shared by the start-up benchmark's two programs: reports, on standard output, when the
// window became viewable on the X server (its first expose after mapping) and when its first
// paint was done, as CLOCK_MONOTONIC nanoseconds, so that the parent can take the time from
// the moment it started the program. One second later it reports the resident memory.

#include "ProcessFigures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>

class StartupProbe : public QObject {
public:
    // Watches every window of the application for the first one to be exposed. after runs
    // a second after the first paint, once the memory has been read, before the program quits.
    explicit StartupProbe(std::function<void()> after = {}) : m_after(std::move(after))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_mapped) {
            m_mapped = true;
            std::printf("mapped %lld\n", monotonicNs());
            std::fflush(stdout);
            // The expose is answered by painting and flushing before control returns to the
            // event loop; the next turn of the loop comes after the first paint.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %lld\n", monotonicNs());
                std::fflush(stdout);
                QTimer::singleShot(1000, this, [this] {
                    std::printf("rss %lld\n", residentKiB());
                    std::fflush(stdout);
                    if (m_after)
                        m_after();
                    QCoreApplication::exit(0);
                });
            });
        }
        return false;
    }

private:
    bool m_mapped = false;
    std::function<void()> m_after;
};
