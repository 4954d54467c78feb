#pragma once

#include <QString>

class QWidget;

namespace varn {

// Tells assistive technology a short message at once, wherever the focus is, as a desktop tells a
// notification: for a change the student sees without moving to it (the clock, a new total). It
// goes out a moment after the events already on their way, so that it follows the change of focus
// a key press may have made, and with the window's other messages of that moment as one. Nothing
// is told while no assistive technology listens.
void announce(QWidget *widget, const QString &message);

// Who tells the messages: the accessibility layer, which installs itself with its interfaces, so
// that the controls that call announce() need not know it. Until then nothing is told.
using AnnounceFunction = void (*)(QWidget *widget, const QString &message);
void setAnnounceFunction(AnnounceFunction tell);

} // namespace varn
