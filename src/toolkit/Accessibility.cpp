// Accessible interfaces for the toolkit layer's own controls, where Qt's stock ones fall short:
// Qt 6.4 shows a read-only text browser as plain static text with no structure, a picture box
// as static text until its picture is loaded, and knows nothing of the tabbed dialog's tabs. All
// of them live here, so that the controls themselves know nothing of these interfaces.
#include "Accessibility.h"

#include "Controls.h"
#include "DocumentView.h"
#include "TabbedDialog.h"
#include "WidgetPartAccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <map>

namespace varn {

namespace {

// Swaps no-break spaces for plain spaces and Qt's line and paragraph separator characters for
// "\n", so the text a screen reader gets holds ordinary spaces and newlines. The string comes by
// value, so the replacements work on a copy of its own.
QString spokenText(QString text)
{
    text.replace(QChar::Nbsp, u' ');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// One heading or paragraph of the document: a block of its text, by block number.
class BlockAccessible : public WidgetPartAccessible {
public:
    // The block is held by number, not as a QTextBlock. DocumentAccessible deletes these
    // interfaces whenever the document or its revision changes, because after an edit the same
    // number can name another block.
    BlockAccessible(DocumentView *view, int blockNumber)
        : WidgetPartAccessible(view), m_view(view), m_blockNumber(blockNumber)
    {}

    // QPointer turns null once the view is destroyed, so a leftover interface reports itself
    // invalid instead of reading a deleted view. A block number past the end, as after text was
    // removed, is invalid too.
    bool isValid() const override
    {
        return !m_view.isNull() && m_blockNumber < m_view->document()->blockCount();
    }
    // Only the name carries text: the block's plain text, through spokenText. Every other kind of
    // text, and any text of an invalid block, is empty.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return spokenText(block().text());
    }
    // The block's rectangle in screen coordinates: its place in the viewport, mapped through the
    // viewport to global coordinates.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect inViewport = viewportRect();
        return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    QAccessible::Role role() const override
    {
        // A heading level above zero in the block format, as for a level-2 heading, makes a
        // Heading; every other block, and an invalid one, is a Paragraph.
        if (isValid() && block().blockFormat().headingLevel() > 0)
            return QAccessible::Heading;
        return QAccessible::Paragraph;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.readOnly = true;
        s.invisible = !m_view->isVisible();
        // Offscreen when the block's viewport rectangle misses the viewport, as for a block
        // scrolled above the top.
        s.offscreen = !m_view->viewport()->rect().intersects(viewportRect());
        return s;
    }

private:
    QTextBlock block() const { return m_view->document()->findBlockByNumber(m_blockNumber); }
    QRect viewportRect() const
    {
        // blockBoundingRect is in document coordinates. toAlignedRect rounds it outward to whole
        // pixels, and subtracting the scroll values moves it into the viewport. Example: a block
        // at document y 1200 with vertical scroll 1000 lands at viewport y 200.
        const QRectF inDocument = m_view->document()->documentLayout()->blockBoundingRect(block());
        return inDocument.toAlignedRect().translated(-m_view->horizontalScrollBar()->value(),
                                                     -m_view->verticalScrollBar()->value());
    }

    QPointer<DocumentView> m_view;
    int m_blockNumber;
};

// The document view as a read-only document: its text through the text interface, with each
// run's heading level among its attributes, and its non-empty blocks as heading and paragraph
// children in reading order, followed by the view's own parts (viewport and scroll bars).
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(DocumentView *view) : QAccessibleWidget(view, QAccessible::Document)
    {}
    // The block interfaces this object registered are deleted with it.
    ~DocumentAccessible() override { dropBlocks(); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // With no accessible name set on the widget, the document's title meta information names
        // it.
        if (t == QAccessible::Name && s.isEmpty())
            s = document()->metaInformation(QTextDocument::DocumentTitle);
        return s;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The readOnly and editable flags follow the view. multiLine and selectableText are set in
        // every state.
        s.readOnly = view()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Clients find the text methods below through this cast; every other interface type goes
        // to the base class.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override
    {
        // Non-empty blocks come first, then the widget's own children. Example: 3 blocks and 3
        // widget children make 6 children, and index 4 is widget child 1.
        return static_cast<int>(blockNumbers().size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        // blockNumbers runs first, and it drops stale block interfaces before any is looked up.
        const QList<int> numbers = blockNumbers();
        if (index < 0)
            return nullptr;
        if (index < numbers.size())
            return blockInterface(numbers[index]);
        return QAccessibleWidget::child(index - static_cast<int>(numbers.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QList<int> numbers = blockNumbers();
        // Looks among the cached block interfaces. A match's index is the block's place among the
        // current non-empty blocks. Widget children are shifted past the blocks.
        for (const auto &[number, id] : m_blockIds) {
            if (QAccessible::accessibleInterface(id) == child)
                return static_cast<int>(numbers.indexOf(number));
        }
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : widgetIndex + static_cast<int>(numbers.size());
    }

    // Selection and caret: the view's one cursor.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = view()->textCursor();
        // The view has one cursor, so only selection 0 exists; any other index, or no selection,
        // gives 0 and 0.
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    // Adding a selection replaces the view's one selection instead of making a second.
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        // A fresh cursor: its anchor is set at the start, then it moves to the end with
        // KeepAnchor. A start after the end gives a backward selection. Both offsets are clamped
        // first.
        QTextCursor cursor(document());
        cursor.setPosition(clamp(startOffset));
        cursor.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = view()->textCursor();
        // setPosition without KeepAnchor collapses any selection to the new position.
        cursor.setPosition(clamp(position));
        view()->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = clamp(startOffset);
        const int end = clamp(endOffset);
        // Both ends are clamped; an empty or reversed range gives empty text, and any other range
        // is a slice of the whole plain text.
        if (end <= start)
            return {};
        return document()->toPlainText().mid(start, end - start);
    }
    // QTextDocument counts the separator that ends its last block, so one is taken off. Example:
    // "ab" in one block has a characterCount of 3 and is reported as 2.
    int characterCount() const override { return document()->characterCount() - 1; }

    // Lines are the lines laid out on screen; every other boundary is found in the plain text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        // For every boundary but lines, QAccessibleTextInterface's default works over text() and
        // characterCount().
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        lineAt(clamp(offset), startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                              endOffset);
        int start = 0;
        int end = 0;
        lineAt(clamp(offset), &start, &end);
        // A line starting at offset 0 has nothing before it, so both offsets are -1.
        if (start == 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The offset just before the line's start is the previous line's break or last character.
        // Example: blocks "ab" (0 to 2) and "cd" (3 to 5) at offset 4 give a line starting at 3,
        // and lineAt(2) then gives "ab", 0 to 2.
        lineAt(start - 1, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                             endOffset);
        int start = 0;
        int end = 0;
        lineAt(clamp(offset), &start, &end);
        int next = end;
        // A line wrapped inside a block ends where the next one starts. A line that ends its block
        // is followed by break characters, which are stepped over to reach the next line's first
        // character.
        while (next < characterCount() && isBreak(next))
            ++next;
        // Nothing after the last line, so -1 for both offsets.
        if (next >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        lineAt(next, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamp(offset));
        // cursorRect is a thin caret at the position, so below it is widened to the character's
        // width.
        QRect r = view()->cursorRect(cursor);
        if (offset < characterCount()) {
            // A cursor's charFormat is that of the character before its position, so offset + 1
            // reads the font of the character at offset.
            cursor.setPosition(offset + 1);
            r.setWidth(QFontMetrics(cursor.charFormat().font())
                           .horizontalAdvance(text(offset, offset + 1)));
        }
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        // The point is global. A point outside the viewport maps to no offset, -1.
        if (!view()->viewport()->rect().contains(local))
            return -1;
        // The nearest cursor position, a boundary between characters.
        return view()->cursorForPosition(local).position();
    }
    // Scrolls the text into view without moving the caret or the selection.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        QTextCursor cursor(document());
        cursor.setPosition(clamp(startIndex));
        const QRect first = view()->cursorRect(cursor);
        cursor.setPosition(clamp(endIndex));
        // Only vertical scrolling happens, over the span between the carets at both ends.
        const QRect wanted = first.united(view()->cursorRect(cursor));
        const QRect shown = view()->viewport()->rect();
        QScrollBar *bar = view()->verticalScrollBar();
        // When the top is above the viewport, or the span is taller than it, the top is brought to
        // the viewport's top; otherwise an overhanging bottom is brought to its bottom. Example: a
        // span top at -50 moves the scroll bar back by 50.
        if (wanted.top() < shown.top() || wanted.height() > shown.height())
            bar->setValue(bar->value() + wanted.top() - shown.top());
        else if (wanted.bottom() > shown.bottom())
            bar->setValue(bar->value() + wanted.bottom() - shown.bottom());
    }

    // The run around the offset is the part of one fragment (text in one format) in one block.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int at = clamp(offset);
        const QTextBlock block = document()->findBlock(at);
        // The defaults: the block's format and a one-character run. At the very end no fragment
        // holds the offset, so the run is empty, from characterCount to characterCount.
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
        // pointSizeF is -1 for a font sized in pixels. Any weight from Bold up is "bold", so
        // DemiBold counts as "normal".
        const QFont font = format.font();
        QString attrs =
            QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;"
                           "font-style:%4;text-align:%5;")
                .arg(font.family())
                .arg(font.pointSizeF())
                .arg(font.weight() >= QFont::Bold ? QStringLiteral("bold")
                                                  : QStringLiteral("normal"))
                .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
                .arg(alignment(block.blockFormat().alignment()));
        // The heading level is added only to runs in heading blocks.
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            attrs += QStringLiteral("heading-level:%1;").arg(level);
        return attrs;
    }

private:
    DocumentView *view() const { return static_cast<DocumentView *>(widget()); }
    QTextDocument *document() const { return view()->document(); }
    // The end offset stays valid as the place after the last character.
    int clamp(int offset) const { return qBound(0, offset, characterCount()); }

    static QString alignment(Qt::Alignment align)
    {
        // Checked in this order; any other alignment, as AlignLeft or none set, is "left".
        if (align & Qt::AlignHCenter)
            return QStringLiteral("center");
        if (align & Qt::AlignRight)
            return QStringLiteral("right");
        if (align & Qt::AlignJustify)
            return QStringLiteral("justify");
        return QStringLiteral("left");
    }

    bool isBreak(int offset) const
    {
        // The separators and two further code points all end a line in textAfterOffset's scan.
        const QChar c = document()->characterAt(offset);
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) ||
               c == QChar(0xfdd1);
    }

    // The laid-out line that holds the offset, without its line break.
    void lineAt(int offset, int *startOffset, int *endOffset) const
    {
        // Falls back to the whole block, less its separator, when the block has no layout or no
        // line at the offset, as before layout.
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
    QList<int> blockNumbers() const
    {
        // Example: blocks "Title", "", "  ", "Body" give [0, 3]; blocks of only white space are
        // left out.
        forgetBlocksOfAnOlderText();
        QList<int> numbers;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (!b.text().trimmed().isEmpty())
                numbers << b.blockNumber();
        }
        return numbers;
    }
    QAccessibleInterface *blockInterface(int number) const
    {
        // Made on first request and registered with QAccessible. The map hands back the same
        // interface for a block number until the text changes.
        auto it = m_blockIds.find(number);
        if (it == m_blockIds.end()) {
            auto *iface = new BlockAccessible(view(), number);
            it = m_blockIds.emplace(number, QAccessible::registerAccessibleInterface(iface)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    // A block number names another block once the text has changed.
    void forgetBlocksOfAnOlderText() const
    {
        // The revision changes with each edit to the text, and a replaced document has another
        // pointer. Either one drops every cached block interface.
        if (m_document == document() && m_revision == document()->revision())
            return;
        dropBlocks();
        m_document = document();
        m_revision = document()->revision();
    }
    void dropBlocks() const
    {
        // Deleted through QAccessible, which also unregisters them. The map is mutable because
        // const queries drop blocks.
        for (const auto &[number, id] : m_blockIds)
            QAccessible::deleteAccessibleInterface(id);
        m_blockIds.clear();
    }

    mutable std::map<int, QAccessible::Id> m_blockIds;
    mutable QPointer<QTextDocument> m_document;
    mutable int m_revision = -1;
};

// A picture box as a graphic, named by its caption and described by its text alternative.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureAccessible(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        // The description is the box's text alternative; every other text comes from the widget as
        // usual.
        if (t == QAccessible::Description)
            return box()->textAlternative();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString imageDescription() const override { return text(QAccessible::Description); }
    // An empty pixmap gives an empty size.
    QSize imageSize() const override { return box()->pixmap().size(); }
    // The widget's screen top-left; where the pixmap sits inside the box is not taken into
    // account.
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

// One tab as assistive technology sees it: a page tab named by its caption that can be pressed.
class TabAccessible : public WidgetPartAccessible, public QAccessibleActionInterface {
public:
    TabAccessible(TabbedDialog *dialog, int index)
        : WidgetPartAccessible(dialog), m_dialog(dialog), m_index(index)
    {}

    // Tabs are held by index. Once the dialog is gone, or has fewer tabs than the index, the
    // interface is invalid.
    bool isValid() const override { return !m_dialog.isNull() && m_index < m_dialog->count(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_dialog->tabCaption(m_index);
        if (t == QAccessible::Description)
            return m_dialog->tabDescription(m_index);
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The tab's rectangle, from dialog coordinates into global ones.
        const QRect r = m_dialog->tabRect(m_index);
        return QRect(m_dialog->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    // The tab holds its page, as a notebook's tab does: the tabs alone make up the row, and a
    // screen reader counts a tab's place among them.
    int childCount() const override { return page() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? page() : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == page() ? 0 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        // Selected means the current tab. It is focused only when the dialog also has the keyboard
        // focus.
        s.selected = m_dialog->currentIndex() == m_index;
        s.focused = s.selected && m_dialog->hasFocus();
        s.invisible = !m_dialog->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other type gives null.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Pressing an invalid tab does nothing.
        if (name == pressAction() && isValid())
            m_dialog->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QAccessibleInterface *page() const
    {
        // The page's interface comes through the factory's tabPage, so the page reports this tab
        // as its parent.
        return isValid() ? QAccessible::queryAccessibleInterface(m_dialog->page(m_index)) : nullptr;
    }

    QPointer<TabbedDialog> m_dialog;
    int m_index;
};

// The control as a page tab list: its tabs, each holding its page.
class TabbedDialogAccessible : public QAccessibleWidget {
public:
    explicit TabbedDialogAccessible(TabbedDialog *dialog)
        : QAccessibleWidget(dialog, QAccessible::PageTabList)
    {}
    ~TabbedDialogAccessible() override
    {
        // Deletes the tab interfaces this list registered.
        for (QAccessible::Id id : std::as_const(m_tabIds))
            QAccessible::deleteAccessibleInterface(id);
    }

    // One child per tab. The pages hang under their tabs, not here.
    int childCount() const override { return dialog()->count(); }
    // With the focus on the control, it is on the current page's tab.
    QAccessibleInterface *focusChild() const override
    {
        if (dialog()->hasFocus())
            return tab(dialog()->currentIndex());
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= dialog()->count())
            return nullptr;
        return tab(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the tabs made so far.
        for (int i = 0; i < m_tabIds.size(); ++i) {
            if (QAccessible::accessibleInterface(m_tabIds[i]) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *tab(int index) const
    {
        // Makes interfaces for every index up to the one asked for, in order, so an id's place in
        // m_tabIds is its tab's index. Example: tab(2) with none cached makes tabs 0, 1 and 2.
        while (m_tabIds.size() <= index) {
            auto *iface = new TabAccessible(dialog(), static_cast<int>(m_tabIds.size()));
            m_tabIds.append(QAccessible::registerAccessibleInterface(iface));
        }
        return QAccessible::accessibleInterface(m_tabIds[index]);
    }

private:
    TabbedDialog *dialog() const { return static_cast<TabbedDialog *>(widget()); }

    mutable QVector<QAccessible::Id> m_tabIds;
};

// A page of the tabbed dialog, under its tab.
class TabPageAccessible : public QAccessibleWidget {
public:
    TabPageAccessible(QWidget *page, TabbedDialog *dialog, int index)
        : QAccessibleWidget(page), m_dialog(dialog), m_index(index)
    {}

    QAccessibleInterface *parent() const override
    {
        // Looks up the dialog's interface, which toolkitFactory makes a TabbedDialogAccessible,
        // and returns its tab for this page. The page then sits under its tab, not directly under
        // the dialog.
        auto *list = static_cast<TabbedDialogAccessible *>(
            QAccessible::queryAccessibleInterface(m_dialog.data()));
        return list ? list->tab(m_index) : nullptr;
    }

private:
    QPointer<TabbedDialog> m_dialog;
    int m_index;
};

QAccessibleInterface *tabPage(QObject *object)
{
    // Only a direct child of a TabbedDialog that is one of its pages gets this interface. Any
    // other widget gets null, and Qt uses its own interface for it.
    auto *dialog = qobject_cast<TabbedDialog *>(object->parent());
    if (!dialog)
        return nullptr;
    for (int i = 0; i < dialog->count(); ++i) {
        if (dialog->page(i) == object)
            return new TabPageAccessible(static_cast<QWidget *>(object), dialog, i);
    }
    return nullptr;
}

// A read-out that is its window's status, as a status bar is: named by what it tells.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(Label *label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Label *>(widget())->statusText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *toolkitFactory(const QString &className, QObject *object)
{
    // Non-widgets get null.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("varn::DocumentView"))
        return new DocumentAccessible(static_cast<DocumentView *>(object));
    if (className == QLatin1String("varn::PictureBox"))
        return new PictureAccessible(static_cast<PictureBox *>(object));
    // A label that is not its window's status gets null and keeps its usual interface.
    if (className == QLatin1String("varn::Label") && static_cast<Label *>(object)->isWindowStatus())
        return new StatusAccessible(static_cast<Label *>(object));
    if (className == QLatin1String("QWidget"))
        return tabPage(object);
    if (className == QLatin1String("varn::TabbedDialog"))
        return new TabbedDialogAccessible(static_cast<TabbedDialog *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // A function-local static is initialized once, so repeated calls install the factory once.
    // Q_UNUSED only silences the unused-variable warning.
    static const bool installed = [] {
        QAccessible::installFactory(toolkitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace varn
