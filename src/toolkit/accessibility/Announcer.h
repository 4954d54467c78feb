#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace varn {

// A window's announcements, gathered and told as one notification. Messages that arrive close
// together (a key press that changes a read-out and moves the caret, say) would otherwise be
// notifications that cut each other short; each message restarts the window's one timer, and
// when it runs out they go out as one, in the order they came. A control's newer message
// replaces its own that was not yet told: it says how things are now. A stream of messages still
// goes out once the first has waited longest.
//
// It is a hidden child widget of its window, so that the notification it carries is one of the
// window's children in the accessibility tree, and it keeps the last text told while the window
// lives, so that a screen reader can still ask for it after it was shown.
class Announcer : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds quiet{500};
    static constexpr std::chrono::milliseconds longest{2000};

    // Gathers the message for the window of the widget; what announce() calls once the
    // accessibility layer is installed. Nothing happens while no assistive technology listens.
    static void announce(QWidget *widget, const QString &message);

    // The window's announcer, if a message was ever told in it.
    static Announcer *of(const QWidget *window);

    // The text of the last notification.
    QString message() const { return m_message; }

private:
    explicit Announcer(QWidget *window);
    void gather(QWidget *source, const QString &message);
    void tell();

    struct Pending {
        QPointer<QWidget> source;
        QString message;
    };
    QList<Pending> m_pending;
    QTimer m_timer;
    QElapsedTimer m_firstWaiting;
    QString m_message;
};

} // namespace varn
