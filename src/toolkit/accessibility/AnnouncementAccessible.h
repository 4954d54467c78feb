#pragma once

#include <QAccessibleWidget>

namespace varn {

class Announcer;

// A window's announcer as assistive technology sees it: a notification, named by the text it
// told last, among the window's children. Qt 6.4 has no announcement event, and sends a change of
// name without the new text, which Orca 43 then leaves unsaid; a notification that shows is read
// out wherever the focus is.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcer *announcer);

    QString text(QAccessible::Text t) const override;
    // Shown whenever it tells, though it is never drawn: it has no place on the screen.
    QAccessible::State state() const override;
    QRect rect() const override;
};

} // namespace varn
