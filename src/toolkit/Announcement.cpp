#include "Announcement.h"

#include "WidgetPartAccessible.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

namespace varn {

namespace {

// A message told to assistive technology: a notification in the window it concerns, with no
// control of its own. Qt 6.4 has no announcement event, and sends a change of name without the
// new text, which Orca 43 then leaves unsaid; a notification that shows is read out wherever the
// focus is.
class AnnouncementAccessible : public WidgetPartAccessible {
public:
    using WidgetPartAccessible::WidgetPartAccessible;

    bool isValid() const override { return widget() != nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_message : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    void setMessage(const QString &message) { m_message = message; }

private:
    QString m_message;
};

// Each window's announcement, kept while the window lives so that a screen reader can still ask
// for its text after it was shown.
class Announcer : public QObject {
public:
    static constexpr const char *name = "varnAnnouncer";

    explicit Announcer(QWidget *window)
        : QObject(window), m_announcement(new AnnouncementAccessible(window)),
          m_id(QAccessible::registerAccessibleInterface(m_announcement))
    {
        setObjectName(QLatin1String(name));
    }
    ~Announcer() override { QAccessible::deleteAccessibleInterface(m_id); }

    void tell(const QString &message)
    {
        m_announcement->setMessage(message);
        QAccessibleEvent shown(m_announcement, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    AnnouncementAccessible *m_announcement;
    QAccessible::Id m_id;
};

} // namespace

void announce(QWidget *widget, const QString &message)
{
    if (!widget || message.isEmpty() || !QAccessible::isActive())
        return;
    // Told a moment later, once a screen reader has taken in what the key press changed: Orca 43
    // drops a notification that arrives while more than a hundred events wait, as they do when
    // Score makes the answer sheet's pages, and it tells the new focus first.
    constexpr int delayMs = 500;
    QPointer<QWidget> window = widget->window();
    QTimer::singleShot(delayMs, window, [window, message] {
        if (!window || !QAccessible::isActive())
            return;
        auto *announcer = dynamic_cast<Announcer *>(window->findChild<QObject *>(
            QLatin1String(Announcer::name), Qt::FindDirectChildrenOnly));
        if (!announcer)
            announcer = new Announcer(window);
        announcer->tell(message);
    });
}

} // namespace varn
