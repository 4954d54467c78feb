#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <map>

class QTextDocument;

namespace varn {

class DocumentView;

// The document view as a read-only document: its text through the text interface, with each
// run's heading level among its attributes, and its non-empty blocks as heading and paragraph
// children in reading order, followed by the view's own parts (viewport and scroll bars).
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(DocumentView *view);
    ~DocumentAccessible() override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Selection and caret: the view's one cursor.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    // Lines are the lines laid out on screen; every other boundary is found in the plain text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    // Scrolls the text into view without moving the caret or the selection.
    void scrollToSubstring(int startIndex, int endIndex) override;

    // The run around the offset is the part of one fragment (text in one format) in one block.
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    DocumentView *view() const;
    QTextDocument *document() const;
    int clamp(int offset) const;
    bool isBreak(int offset) const;
    void lineAt(int offset, int *startOffset, int *endOffset) const;

    QList<int> blockNumbers() const;
    QAccessibleInterface *blockInterface(int number) const;
    void forgetBlocksOfAnOlderText() const;
    void dropBlocks() const;

    // Each block's interface, made when first asked for and registered, so that it is the same
    // object each time a screen reader comes back to it.
    mutable std::map<int, QAccessible::Id> m_blockIds;
    mutable QPointer<QTextDocument> m_document;
    mutable int m_revision = -1;
};

} // namespace varn
