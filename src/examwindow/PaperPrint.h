#pragma once

#include "Paper.h"

#include <QPageLayout>
#include <QPageRanges>
#include <memory>

class QPagedPaintDevice;

namespace varn {

// What a print came to: whether the device took it, how many pages the whole paper takes and how
// many of them were painted (those of the device's page ranges, all when it names none), and
// whether the ranges named none of them, when nothing was begun.
struct PrintOutcome {
    bool ok = false;
    int pages = 0;
    int printed = 0;
    bool noPageChosen = false;
};

// A paper on paper, for a class that sits it so: the question document, then the figures, each
// under its caption at the size it shows on screen (smaller only to fit the page), then the answer
// sheet 解答用紙, each slot's number and tab with its boxes ① … to mark. Every page is headed with
// the paper's title and what it holds, and numbered. It paints, and nothing more: no widget and no
// pixmap, so that a print runs off the GUI thread onto a printer or a PDF file. The document
// loads nothing from anywhere, as on screen.
class PaperPrint {
public:
    explicit PaperPrint(std::shared_ptr<const Paper> paper);

    // Paints the paper onto the device, which nothing else paints on meanwhile. Not ok when the
    // device cannot be painted on or does not finish (a file that cannot be written, a printer
    // that takes no job), or when its page ranges name none of the paper's pages (then nothing
    // is painted, and printed is 0).
    PrintOutcome print(QPagedPaintDevice &device) const;
    // Writes the paper as a PDF file at path, on pages of the layout, those of the ranges alone
    // when it names any. The file is replaced only once the whole of it is written: a PDF that
    // cannot be written leaves what was there before, and is not ok.
    PrintOutcome writePdf(const QString &path, const QPageLayout &layout,
                          const QPageRanges &ranges = {}) const;

private:
    std::shared_ptr<const Paper> m_paper;
};

} // namespace varn
