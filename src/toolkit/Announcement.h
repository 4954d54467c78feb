#pragma once

#include <QString>

class QWidget;

namespace varn {

// Tells assistive technology a short message at once, wherever the focus is, as a desktop tells a
// notification: for a change the student sees without moving to it (the clock, a new total). It
// goes out a moment after the events already on their way, so that it follows the change of focus
// a key press may have made. Nothing is told while no assistive technology listens.
void announce(QWidget *widget, const QString &message);

} // namespace varn
