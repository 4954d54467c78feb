#include "AnnouncementAccessible.h"

#include "Announcer.h"

namespace varn {

AnnouncementAccessible::AnnouncementAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{}

QString AnnouncementAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? static_cast<Announcer *>(widget())->message() : QString();
}

QAccessible::State AnnouncementAccessible::state() const
{
    return {};
}

QRect AnnouncementAccessible::rect() const
{
    return {};
}

} // namespace varn
