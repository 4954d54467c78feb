#include "DocumentAccessible.h"

#include "BlockAccessible.h"
#include "DocumentView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace varn {

namespace {

QString alignment(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    if (align & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

} // namespace

DocumentAccessible::DocumentAccessible(DocumentView *view)
    : QAccessibleWidget(view, QAccessible::Document)
{}

DocumentAccessible::~DocumentAccessible()
{
    dropBlocks();
}

QString DocumentAccessible::text(QAccessible::Text t) const
{
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty())
        s = document()->metaInformation(QTextDocument::DocumentTitle);
    return s;
}

QAccessible::State DocumentAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = view()->isReadOnly();
    s.editable = !s.readOnly;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void *DocumentAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

int DocumentAccessible::childCount() const
{
    return static_cast<int>(blockNumbers().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface *DocumentAccessible::child(int index) const
{
    const QList<int> numbers = blockNumbers();
    if (index < 0)
        return nullptr;
    if (index < numbers.size())
        return blockInterface(numbers[index]);
    return QAccessibleWidget::child(index - static_cast<int>(numbers.size()));
}

int DocumentAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QList<int> numbers = blockNumbers();
    for (const auto &[number, id] : m_blockIds) {
        if (QAccessible::accessibleInterface(id) == child)
            return static_cast<int>(numbers.indexOf(number));
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : widgetIndex + static_cast<int>(numbers.size());
}

void DocumentAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = view()->textCursor();
    const bool has = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = has ? cursor.selectionStart() : 0;
    *endOffset = has ? cursor.selectionEnd() : 0;
}

int DocumentAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void DocumentAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void DocumentAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void DocumentAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(clamp(startOffset));
    cursor.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int DocumentAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void DocumentAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(clamp(position));
    view()->setTextCursor(cursor);
}

QString DocumentAccessible::text(int startOffset, int endOffset) const
{
    const int start = clamp(startOffset);
    const int end = clamp(endOffset);
    if (end <= start)
        return {};
    return document()->toPlainText().mid(start, end - start);
}

int DocumentAccessible::characterCount() const
{
    return document()->characterCount() - 1;
}

QString DocumentAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int *startOffset, int *endOffset) const
{
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    lineAt(clamp(offset), startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString DocumentAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int *startOffset, int *endOffset) const
{
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    int start = 0;
    int end = 0;
    lineAt(clamp(offset), &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    lineAt(start - 1, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString DocumentAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int *startOffset, int *endOffset) const
{
    if (boundary != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    int start = 0;
    int end = 0;
    lineAt(clamp(offset), &start, &end);
    int next = end;
    while (next < characterCount() && isBreak(next))
        ++next;
    if (next >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    lineAt(next, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QRect DocumentAccessible::characterRect(int offset) const
{
    QTextCursor cursor(document());
    cursor.setPosition(clamp(offset));
    QRect r = view()->cursorRect(cursor);
    if (offset < characterCount()) {
        cursor.setPosition(offset + 1);
        r.setWidth(
            QFontMetrics(cursor.charFormat().font()).horizontalAdvance(text(offset, offset + 1)));
    }
    return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int DocumentAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(local))
        return -1;
    return view()->cursorForPosition(local).position();
}

void DocumentAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QTextCursor cursor(document());
    cursor.setPosition(clamp(startIndex));
    const QRect first = view()->cursorRect(cursor);
    cursor.setPosition(clamp(endIndex));
    const QRect wanted = first.united(view()->cursorRect(cursor));
    const QRect shown = view()->viewport()->rect();
    QScrollBar *bar = view()->verticalScrollBar();
    if (wanted.top() < shown.top() || wanted.height() > shown.height())
        bar->setValue(bar->value() + wanted.top() - shown.top());
    else if (wanted.bottom() > shown.bottom())
        bar->setValue(bar->value() + wanted.bottom() - shown.bottom());
}

QString DocumentAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int at = clamp(offset);
    const QTextBlock block = document()->findBlock(at);
    QTextCharFormat format = block.charFormat();
    *startOffset = at;
    *endOffset = qMin(at + 1, characterCount());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(at)) {
            format = fragment.charFormat();
            *startOffset = fragment.position();
            *endOffset = fragment.position() + fragment.length();
            break;
        }
    }
    const QFont font = format.font();
    QString attrs =
        QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;"
                       "font-style:%4;text-align:%5;")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.weight() >= QFont::Bold ? QStringLiteral("bold") : QStringLiteral("normal"))
            .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(alignment(block.blockFormat().alignment()));
    if (const int level = block.blockFormat().headingLevel(); level > 0)
        attrs += QStringLiteral("heading-level:%1;").arg(level);
    return attrs;
}

DocumentView *DocumentAccessible::view() const
{
    return static_cast<DocumentView *>(widget());
}

QTextDocument *DocumentAccessible::document() const
{
    return view()->document();
}

int DocumentAccessible::clamp(int offset) const
{
    return qBound(0, offset, characterCount());
}

bool DocumentAccessible::isBreak(int offset) const
{
    const QChar c = document()->characterAt(offset);
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) ||
           c == QChar(0xfdd1);
}

// The laid-out line that holds the offset, without its line break.
void DocumentAccessible::lineAt(int offset, int *startOffset, int *endOffset) const
{
    const QTextBlock block = document()->findBlock(offset);
    const QTextLayout *layout = block.layout();
    const QTextLine line =
        layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    if (!line.isValid()) {
        *startOffset = block.position();
        *endOffset = block.position() + qMax(0, block.length() - 1);
        return;
    }
    *startOffset = block.position() + line.textStart();
    *endOffset = qMin(*startOffset + line.textLength(), block.position() + block.length() - 1);
}

// Blocks with something to read; empty ones only make space.
QList<int> DocumentAccessible::blockNumbers() const
{
    forgetBlocksOfAnOlderText();
    QList<int> numbers;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().trimmed().isEmpty())
            numbers << b.blockNumber();
    }
    return numbers;
}

QAccessibleInterface *DocumentAccessible::blockInterface(int number) const
{
    auto it = m_blockIds.find(number);
    if (it == m_blockIds.end()) {
        auto *iface = new BlockAccessible(view(), number);
        it = m_blockIds.emplace(number, QAccessible::registerAccessibleInterface(iface)).first;
    }
    return QAccessible::accessibleInterface(it->second);
}

// A block number names another block once the text has changed.
void DocumentAccessible::forgetBlocksOfAnOlderText() const
{
    if (m_document == document() && m_revision == document()->revision())
        return;
    dropBlocks();
    m_document = document();
    m_revision = document()->revision();
}

void DocumentAccessible::dropBlocks() const
{
    for (const auto &[number, id] : m_blockIds)
        QAccessible::deleteAccessibleInterface(id);
    m_blockIds.clear();
}

} // namespace varn
