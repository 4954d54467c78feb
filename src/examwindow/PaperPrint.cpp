// The paper on paper: which pages it takes and what each holds, painted onto any paged device.
#include "PaperPrint.h"

#include "BoxCaption.h"
#include "Look.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace varn {

namespace {

// The screen's density, at which a figure's own pixels show it at the size the window does.
constexpr qreal screenDpi = 96.0;
// Above and below the document's lines on each page, in pixels of the screen: within the gap
// between the body and the heading or the page number.
constexpr qreal documentPageMargin = 8.0;

// Lengths on the sheet, in millimetres.
constexpr qreal paperMargin = 15.0;
constexpr qreal bandHeight = 7.0; // the heading and the page number
constexpr qreal bandGap = 3.0;    // between them and the body
constexpr qreal figureGap = 10.0; // between two figures on a page
constexpr qreal captionGap = 2.0; // between a caption and its figure
constexpr qreal rowHeight = 8.0;  // one slot's line of the answer sheet
constexpr qreal sectionHeight = 9.0;
constexpr qreal numberWidth = 16.0; // 解答番号
constexpr qreal leastTabWidth = 18.0;
constexpr qreal mostTabWidth = 45.0;
constexpr qreal tabRoom = 5.0; // beside the widest tab
constexpr qreal markPitch = 7.5;
constexpr qreal columnGap = 8.0;

// A document that loads nothing: no picture, no style sheet, from the paper or anywhere else.
class SealedDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// Where things stand on a page, in the device's pixels from its printable area's corner.
struct PageFrame {
    qreal dpi = 0;
    QRectF heading;
    QRectF body;
    QRectF footer;

    qreal mm(qreal length) const { return length * dpi / 25.4; }
};

PageFrame pageFrameOf(const QPagedPaintDevice &device)
{
    PageFrame frame;
    frame.dpi = device.logicalDpiY();
    // The printer's own margins, widened where they are narrower than a sheet handed out wants.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    const auto inset = [&](qreal own) { return frame.mm(std::max(0.0, paperMargin - own)); };
    const QRectF area(inset(margins.left()), inset(margins.top()),
                      device.width() - inset(margins.left()) - inset(margins.right()),
                      device.height() - inset(margins.top()) - inset(margins.bottom()));
    frame.heading = QRectF(area.left(), area.top(), area.width(), frame.mm(bandHeight));
    frame.footer = QRectF(area.left(), area.bottom() - frame.mm(bandHeight), area.width(),
                          frame.mm(bandHeight));
    frame.body =
        area.adjusted(0, frame.mm(bandHeight + bandGap), 0, -frame.mm(bandHeight + bandGap));
    return frame;
}

// The document's page: the body and the margins above and below it, which the layout takes in
// pixels of the screen and scales to the device.
qreal documentPageHeight(const PageFrame &frame)
{
    return frame.body.height() + 2 * documentPageMargin * frame.dpi / screenDpi;
}

// One figure as a page holds it: its caption, then its picture.
struct PlacedFigure {
    std::size_t figure = 0;
    QRectF caption;
    QRectF picture;
};

// One line of the answer sheet: a section's title or a slot's boxes.
struct SheetLine {
    bool section = false;
    QString number;
    QString text;
    int boxes = 0;
    QRectF rect;
};

struct PlannedPage {
    enum class Kind { Document, Figures, Sheet };
    Kind kind = Kind::Document;
    int documentPage = 0;
    std::vector<PlacedFigure> figures;
    std::vector<SheetLine> lines;
    std::vector<QRectF> columnHeads;
    bool sheetHead = false;
    qreal marksLeft = 0; // from a column's left
    qreal pitch = 0;     // from one mark to the next
};

PlannedPage plannedPage(PlannedPage::Kind kind, int documentPage = 0)
{
    PlannedPage page;
    page.kind = kind;
    page.documentPage = documentPage;
    return page;
}

QFont printFont(qreal points, bool bold = false)
{
    return designFont(gothic, points, bold);
}

// The question document as the window shows it, laid out in pages of the body's size.
void layOutDocument(const Paper::Document &source, SealedDocument &doc, QPagedPaintDevice &device,
                    const PageFrame &frame)
{
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDefaultFont(printFont(10.5));
    switch (source.kind) {
    case Paper::DocumentKind::Rtf:
        RtfReader::load(source.bytes, doc, frame.dpi);
        break;
    case Paper::DocumentKind::Markdown:
        doc.setMarkdown(QString::fromUtf8(source.bytes));
        break;
    case Paper::DocumentKind::Html:
        doc.setHtml(QString::fromUtf8(source.bytes));
        break;
    }
    // Each page's lines stand a little below its top and above its bottom, so that a glyph
    // reaching out of its line is not cut off, nor seen on the page before.
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(0);
    root.setTopMargin(documentPageMargin);
    root.setBottomMargin(documentPageMargin);
    doc.rootFrame()->setFrameFormat(root);
    doc.setPageSize(QSizeF(frame.body.width(), documentPageHeight(frame)));
}

// The size a figure shows at on screen, from its own picture, without decoding it.
QSizeF naturalSize(const Paper::Figure &figure)
{
    const auto sizeOf = [](const QByteArray &bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        return QImageReader(&buffer).size();
    };
    const QSize once = sizeOf(figure.pictureBytes.bytes());
    if (once.isValid())
        return once;
    const QSize twice =
        figure.picture2xBytes.isEmpty() ? QSize() : sizeOf(figure.picture2xBytes.bytes());
    return twice.isValid() ? QSizeF(twice) / 2 : QSizeF();
}

// Figures follow one another down the pages, as large as on screen, smaller only to fit a page.
void planFigures(const Paper &paper, QPagedPaintDevice &device, const PageFrame &frame,
                 std::vector<PlannedPage> &pages)
{
    const qreal captionHeight = QFontMetricsF(printFont(11, true), &device).height();
    const QRectF &body = frame.body;
    PlannedPage *page = nullptr;
    qreal y = body.top();
    for (std::size_t i = 0; i < paper.figures.size(); ++i) {
        QSizeF size = naturalSize(paper.figures[i]) * (frame.dpi / screenDpi);
        const QSizeF room(body.width(), body.height() - captionHeight - frame.mm(captionGap));
        if (size.isEmpty())
            size = QSizeF(room.width(), frame.mm(20));
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        const qreal height = captionHeight + frame.mm(captionGap) + size.height();
        if (!page || y + height > body.bottom()) {
            pages.push_back(plannedPage(PlannedPage::Kind::Figures));
            page = &pages.back();
            y = body.top();
        }
        const QRectF caption(body.left(), y, body.width(), captionHeight);
        const QRectF picture(body.left() + (body.width() - size.width()) / 2,
                             caption.bottom() + frame.mm(captionGap), size.width(), size.height());
        page->figures.push_back({i, caption, picture});
        y = picture.bottom() + frame.mm(figureGap);
    }
}

// The answer sheet's lines in columns down its pages: two columns when the widest line fits half
// the page, the title and the places for a name and the score on the first page. Every line's
// marks start at one place, so that ① stands under ① down a column.
void planSheet(const Paper &paper, QPagedPaintDevice &device, const PageFrame &frame,
               qreal headHeight, std::vector<PlannedPage> &pages)
{
    const QFontMetricsF tabMetrics(printFont(10.5), &device);
    int mostBoxes = 1;
    qreal widestTab = 0;
    std::vector<SheetLine> lines;
    for (const Paper::Section &section : paper.sections) {
        int points = 0;
        for (const Paper::Slot &slot : section.slots)
            points += slot.key.points;
        lines.push_back(
            {true, QString(), QStringLiteral("%1（%2点）").arg(section.title).arg(points), 0, {}});
        for (const Paper::Slot &slot : section.slots) {
            lines.push_back(
                {false, QString::number(slot.key.number), slot.tab, slot.key.boxCount, {}});
            mostBoxes = std::max(mostBoxes, slot.key.boxCount);
            widestTab = std::max(widestTab, tabMetrics.horizontalAdvance(slot.tab));
        }
    }
    const QRectF &body = frame.body;
    const qreal tabWidth =
        std::clamp(widestTab + frame.mm(tabRoom), frame.mm(leastTabWidth), frame.mm(mostTabWidth));
    const qreal marksLeft = frame.mm(numberWidth) + tabWidth;
    const qreal lineWidth = marksLeft + mostBoxes * frame.mm(markPitch);
    const int columns = 2 * lineWidth + frame.mm(columnGap) <= body.width() ? 2 : 1;
    const qreal columnWidth =
        columns == 2 ? (body.width() - frame.mm(columnGap)) / 2 : std::min(lineWidth, body.width());
    // On a page narrower than the line the marks close up, the tab keeping its room.
    const qreal pitch = std::min(frame.mm(markPitch), (columnWidth - marksLeft) / mostBoxes);

    PlannedPage *page = nullptr;
    int column = columns;
    qreal y = 0;
    qreal top = 0;
    const auto nextColumn = [&] {
        if (++column >= columns) {
            const bool first = !page;
            pages.push_back(plannedPage(PlannedPage::Kind::Sheet));
            page = &pages.back();
            page->sheetHead = first;
            page->marksLeft = marksLeft;
            page->pitch = pitch;
            top = body.top() + (first ? headHeight : 0);
            column = 0;
        }
        const qreal left = body.left() + column * (columnWidth + frame.mm(columnGap));
        page->columnHeads.push_back(QRectF(left, top, columnWidth, frame.mm(rowHeight)));
        y = top + frame.mm(rowHeight);
    };
    for (SheetLine &line : lines) {
        const qreal height = frame.mm(line.section ? sectionHeight : rowHeight);
        // A section's title stays with its first slot.
        const qreal keep = line.section ? frame.mm(rowHeight) : 0;
        if (!page || y + height + keep > body.bottom())
            nextColumn();
        line.rect = QRectF(page->columnHeads.back().left(), y, columnWidth, height);
        page->lines.push_back(line);
        y += height;
    }
    if (!page)
        nextColumn();
}

void paintHeading(QPainter &painter, const PageFrame &frame, const QString &title,
                  const QString &holds, int number, int count)
{
    painter.setFont(printFont(9));
    painter.setPen(Qt::black);
    painter.drawText(frame.heading, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.drawText(frame.heading, Qt::AlignRight | Qt::AlignBottom, holds);
    const qreal rule = frame.heading.bottom() + frame.mm(1);
    painter.setPen(QPen(Qt::black, frame.mm(0.2)));
    painter.drawLine(QPointF(frame.heading.left(), rule), QPointF(frame.heading.right(), rule));
    painter.drawText(frame.footer, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1 / %2").arg(number).arg(count));
}

void paintDocumentPage(QPainter &painter, const PageFrame &frame, const QTextDocument &doc,
                       int index)
{
    const qreal height = documentPageHeight(frame);
    const qreal margin = (height - frame.body.height()) / 2;
    painter.save();
    painter.translate(frame.body.left(), frame.body.top() - margin - index * height);
    const QRectF view(0, index * height, frame.body.width(), height);
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

void paintFigure(QPainter &painter, const Paper::Figure &figure, const PlacedFigure &place)
{
    painter.setFont(printFont(11, true));
    painter.drawText(place.caption, Qt::AlignLeft | Qt::AlignVCenter, figure.caption);
    // The sharper picture, decoded for this page alone; a drawing at the size it is printed.
    const QByteArray bytes = figure.picture2xBytes.isEmpty() ? figure.pictureBytes.bytes()
                                                             : figure.picture2xBytes.bytes();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (reader.format() == "svg")
        reader.setScaledSize(place.picture.size().toSize());
    const QImage image = reader.read();
    if (image.isNull()) {
        painter.drawRect(place.picture);
        painter.drawText(place.picture, Qt::AlignCenter, QStringLiteral("（図を表示できません）"));
        return;
    }
    painter.drawImage(place.picture, image);
}

void paintSheetHead(QPainter &painter, const PageFrame &frame, const Paper &paper)
{
    const QRectF &body = frame.body;
    qreal y = body.top();
    painter.setFont(printFont(18, true));
    const qreal titleHeight = frame.mm(10);
    painter.drawText(QRectF(body.left(), y, body.width(), titleHeight), Qt::AlignCenter,
                     QStringLiteral("解答用紙"));
    y += titleHeight;
    painter.setFont(printFont(12));
    painter.drawText(QRectF(body.left(), y, body.width(), frame.mm(7)), Qt::AlignCenter,
                     paper.title);
    y += frame.mm(10);
    // A place for the student's name and one for the score.
    painter.setFont(printFont(11));
    const qreal boxHeight = frame.mm(10);
    const QRectF name(body.left(), y, body.width() * 0.6, boxHeight);
    const QRectF score(body.right() - body.width() * 0.35, y, body.width() * 0.35, boxHeight);
    painter.setPen(QPen(Qt::black, frame.mm(0.3)));
    painter.drawRect(name);
    painter.drawRect(score);
    const qreal pad = frame.mm(2);
    painter.drawText(name.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("氏名"));
    painter.drawText(score.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("得点"));
    painter.drawText(score.adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("／ %1 点").arg(paper.fullScore()));
    y += boxHeight + frame.mm(3);
    painter.setFont(printFont(9.5));
    painter.drawText(QRectF(body.left(), y, body.width(), frame.mm(6)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("解答番号ごとに、選んだ番号を一つ塗りつぶしなさい。"));
}

// The height the head of the sheet takes above its lines.
qreal sheetHeadHeight(const PageFrame &frame)
{
    return frame.mm(10 + 10 + 10 + 3 + 6 + 4);
}

void paintSheetLines(QPainter &painter, const PageFrame &frame, const PlannedPage &page)
{
    const qreal number = frame.mm(numberWidth);
    const qreal pad = frame.mm(2);
    const QPen rule(Qt::black, frame.mm(0.2));
    const QPen thin(QColor(128, 128, 128), frame.mm(0.15));
    for (const QRectF &head : page.columnHeads) {
        painter.setFont(printFont(9, true));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(head.left(), head.top(), number - pad, head.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("解答番号"));
        painter.drawText(QRectF(head.left() + number + pad, head.top(),
                                page.marksLeft - number - 2 * pad, head.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("タブ"));
        painter.drawText(QRectF(head.left() + page.marksLeft, head.top(),
                                head.width() - page.marksLeft, head.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("解答欄"));
        painter.setPen(rule);
        painter.drawLine(head.bottomLeft(), head.bottomRight());
    }
    for (const SheetLine &line : page.lines) {
        const QRectF &r = line.rect;
        painter.setPen(Qt::black);
        if (line.section) {
            painter.setFont(printFont(11, true));
            painter.drawText(r.adjusted(pad, 0, 0, -frame.mm(1)), Qt::AlignLeft | Qt::AlignBottom,
                             line.text);
            painter.setPen(rule);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            continue;
        }
        painter.setFont(printFont(10.5, true));
        painter.drawText(QRectF(r.left(), r.top(), number - pad, r.height()),
                         Qt::AlignRight | Qt::AlignVCenter, line.number);
        painter.setFont(printFont(10.5));
        const QRectF tab(r.left() + number + pad, r.top(), page.marksLeft - number - 2 * pad,
                         r.height());
        painter.drawText(tab, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(painter.font(), painter.device())
                             .elidedText(line.text, Qt::ElideRight, tab.width()));
        painter.setFont(printFont(14));
        for (int k = 1; k <= line.boxes; ++k)
            painter.drawText(QRectF(r.left() + page.marksLeft + (k - 1) * page.pitch, r.top(),
                                    page.pitch, r.height()),
                             Qt::AlignCenter, boxCaption(k));
        painter.setPen(thin);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

} // namespace

PaperPrint::PaperPrint(std::shared_ptr<const Paper> paper) : m_paper(std::move(paper)) {}

PrintOutcome PaperPrint::print(QPagedPaintDevice &device) const
{
    const Paper &paper = *m_paper;
    const PageFrame frame = pageFrameOf(device);
    SealedDocument doc;
    layOutDocument(paper.document, doc, device, frame);
    std::vector<PlannedPage> pages;
    pages.reserve(std::size_t(doc.pageCount()));
    for (int i = 0; i < doc.pageCount(); ++i)
        pages.push_back(plannedPage(PlannedPage::Kind::Document, i));
    planFigures(paper, device, frame, pages);
    planSheet(paper, device, frame, sheetHeadHeight(frame), pages);

    // Ranges that hold none of the pages print nothing: no blank sheet, no empty file.
    const int count = static_cast<int>(pages.size());
    const QPageRanges ranges = device.pageRanges();
    if (!ranges.isEmpty() && ranges.firstPage() > count)
        return {false, count, 0, true};
    QPainter painter;
    if (!painter.begin(&device))
        return {false, count, 0, false};
    int printed = 0;
    for (int n = 1; n <= count; ++n) {
        if (!ranges.isEmpty() && !ranges.contains(n))
            continue;
        if (printed > 0 && !device.newPage()) {
            painter.end();
            return {false, count, printed, false};
        }
        const PlannedPage &page = pages[static_cast<std::size_t>(n - 1)];
        QString holds;
        switch (page.kind) {
        case PlannedPage::Kind::Document:
            holds = QStringLiteral("問題");
            paintDocumentPage(painter, frame, doc, page.documentPage);
            break;
        case PlannedPage::Kind::Figures:
            holds = QStringLiteral("図");
            for (const PlacedFigure &place : page.figures)
                paintFigure(painter, paper.figures[place.figure], place);
            break;
        case PlannedPage::Kind::Sheet:
            holds = QStringLiteral("解答用紙");
            if (page.sheetHead)
                paintSheetHead(painter, frame, paper);
            paintSheetLines(painter, frame, page);
            break;
        }
        paintHeading(painter, frame, paper.title, holds, n, count);
        ++printed;
    }
    const bool finished = painter.end();
    return {finished, count, printed, false};
}

PrintOutcome PaperPrint::writePdf(const QString &path, const QPageLayout &layout,
                                  const QPageRanges &ranges) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    PrintOutcome outcome;
    {
        QPdfWriter writer(&file);
        writer.setTitle(m_paper->title);
        writer.setCreator(QStringLiteral("varn"));
        writer.setPageLayout(layout);
        writer.setPageRanges(ranges);
        outcome = print(writer);
    }
    if (!outcome.ok || !file.commit())
        outcome.ok = false;
    return outcome;
}

} // namespace varn
