#pragma once

namespace varn {

// Makes the toolkit layer's own accessible interfaces known to Qt: the document view as a document
// with headings and paragraphs, picture boxes as graphics with their text alternatives, the tabbed
// dialog as a page tab list whose tabs are elements of their own, a window's status read-out as
// its status, and each window's announcements as a notification among its children. Call it once
// the application exists, before the first window is built; safe to call any number of times.
void installAccessibleInterfaces();

} // namespace varn
