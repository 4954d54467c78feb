#pragma once

#include <QByteArray>
#include <QSize>

#include <vector>

namespace varn {

// What a paper may hold that reads but will not look as its teacher meant: the arithmetic behind
// the reader's warnings, kept apart so that it can be tried on its own.

// Lines of a Markdown document that Markdown joins into one paragraph: plain lines that follow
// one another with no blank line, no hard break (two spaces or a backslash at the end) and no
// list, heading, quote, table or code between them, as choices written one a line ("① …\n② …").
struct LineRun {
    int first = 0; // counted from 1
    int last = 0;
    bool operator==(const LineRun &) const = default;
};
std::vector<LineRun> linesRunTogether(const QByteArray &markdown);

// The room a figure of a paper from a file is fitted into, in pixels at 1x: the question paper's
// page below its rows of tabs (pageArea in src/examwindow/QuestionPaper.cpp), eleven tabs a row,
// the question document's tab first. A picture larger is shrunk to fit; a smaller one is shown
// at its own size.
QSize figureArea(int figureCount);

// The size a picture of the given size is shown at in that room.
QSize shownSize(QSize picture, QSize area);

} // namespace varn
