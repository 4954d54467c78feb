#pragma once

#include <QString>

class QWidget;

namespace varn {

// Makes the toolkit layer's own accessible interfaces known to Qt: the document view as a document
// with headings and paragraphs, picture boxes as graphics with their text alternatives, and the
// tabbed dialog as a page tab list whose tabs are elements of their own. Call it once the
// application exists, before the first window is built; safe to call any number of times.
void installAccessibleInterfaces();

// Tells assistive technology a short message at once, wherever the focus is, as a desktop tells a
// notification: for a change the student sees without moving to it (the clock, a new total). It
// goes out a moment after the events already on their way, so that it follows the change of focus
// a key press may have made. Nothing is told while no assistive technology listens.
void announce(QWidget *widget, const QString &message);

} // namespace varn
