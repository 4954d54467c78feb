#include "BlockAccessible.h"

#include "DocumentView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>

namespace varn {

namespace {

// As a screen reader should say it: the layout's own spaces and breaks as plain ones.
QString spokenText(QString text)
{
    text.replace(QChar::Nbsp, u' ');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

BlockAccessible::BlockAccessible(DocumentView *view, int blockNumber)
    : WidgetPartAccessible(view), m_view(view), m_blockNumber(blockNumber)
{}

bool BlockAccessible::isValid() const
{
    return !m_view.isNull() && m_blockNumber < m_view->document()->blockCount();
}

QString BlockAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return spokenText(block().text());
}

QRect BlockAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect inViewport = viewportRect();
    return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

QAccessible::Role BlockAccessible::role() const
{
    if (isValid() && block().blockFormat().headingLevel() > 0)
        return QAccessible::Heading;
    return QAccessible::Paragraph;
}

QAccessible::State BlockAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.readOnly = true;
    s.invisible = !m_view->isVisible();
    s.offscreen = !m_view->viewport()->rect().intersects(viewportRect());
    return s;
}

QTextBlock BlockAccessible::block() const
{
    return m_view->document()->findBlockByNumber(m_blockNumber);
}

QRect BlockAccessible::viewportRect() const
{
    const QRectF inDocument = m_view->document()->documentLayout()->blockBoundingRect(block());
    return inDocument.toAlignedRect().translated(-m_view->horizontalScrollBar()->value(),
                                                 -m_view->verticalScrollBar()->value());
}

} // namespace varn
