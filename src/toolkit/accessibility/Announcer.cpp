#include "Announcer.h"

#include <QAccessible>
#include <algorithm>

namespace varn {

namespace {

// Messages run together with a full stop between them, where a reader pauses.
QString joined(const QStringList &messages)
{
    QString text;
    for (const QString &message : messages) {
        if (!text.isEmpty() && !text.endsWith(u'。'))
            text += u'。';
        text += message;
    }
    return text;
}

} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    // Never drawn and never focused; hidden on purpose, so that showing the window leaves it so.
    hide();
    setFocusPolicy(Qt::NoFocus);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Announcer::tell);
    QAccessibleEvent created(this, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
}

void Announcer::announce(QWidget *widget, const QString &message)
{
    if (!widget || message.isEmpty() || !QAccessible::isActive())
        return;
    QWidget *window = widget->window();
    Announcer *announcer = of(window);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->gather(widget, message);
}

Announcer *Announcer::of(const QWidget *window)
{
    return window ? window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Announcer::gather(QWidget *source, const QString &message)
{
    if (m_pending.isEmpty())
        m_firstWaiting.start();
    m_pending.removeIf([source](const Pending &p) { return p.source == source; });
    m_pending.append({source, message});
    const std::chrono::milliseconds left =
        longest - std::chrono::milliseconds(m_firstWaiting.elapsed());
    m_timer.start(std::clamp(left, std::chrono::milliseconds(0), quiet));
}

void Announcer::tell()
{
    QStringList messages;
    for (const Pending &p : std::as_const(m_pending))
        messages << p.message;
    m_pending.clear();
    if (!QAccessible::isActive())
        return;
    m_message = joined(messages);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace varn
