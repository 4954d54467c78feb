#pragma once

namespace varn {

// Makes the toolkit layer's own accessible interfaces known to Qt: the document view as a document
// with headings and paragraphs, picture boxes as graphics with their text alternatives, and the
// tabbed dialog as a page tab list whose tabs are elements of their own. Call it once the
// application exists, before the first window is built; safe to call any number of times.
void installAccessibleInterfaces();

} // namespace varn
