#pragma once

namespace varn {

// Makes the toolkit's own accessible interfaces known to Qt: the document view as a document
// with headings and paragraphs, and picture boxes as graphics with their text alternatives.
// Safe to call any number of times.
void installAccessibleInterfaces();

} // namespace varn
