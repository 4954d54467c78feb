#include "DocumentView.h"

#include "Announcement.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace varn {

DocumentView::DocumentView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    // The arrow keys move a caret, whose line, word or character a screen reader reads.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    connect(this, &QTextEdit::cursorPositionChanged, this, &DocumentView::tellHeadingReached);
}

QVariant DocumentView::loadResource(int, const QUrl &)
{
    return {};
}

void DocumentView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Home and End go to the start and the end of the text, as they did before it had a caret.
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        const bool home = key == Qt::Key_Home;
        moveCursor(home ? QTextCursor::Start : QTextCursor::End);
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(home ? bar->minimum() : bar->maximum());
        return;
    }
    if (key == Qt::Key_H && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        goToHeading(modifiers == Qt::NoModifier);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void DocumentView::goToHeading(bool forward)
{
    QTextBlock block = textCursor().block();
    for (block = forward ? block.next() : block.previous(); block.isValid();
         block = forward ? block.next() : block.previous()) {
        if (block.blockFormat().headingLevel() > 0 && !block.text().trimmed().isEmpty())
            break;
    }
    if (!block.isValid()) {
        announce(this, forward ? QStringLiteral("次の見出しはありません")
                               : QStringLiteral("前の見出しはありません"));
        return;
    }
    QTextCursor cursor(block);
    m_jumped = true;
    setTextCursor(cursor);
    m_jumped = false;
    ensureCursorVisible();
}

// A heading's level is told when the caret comes to it; after a jump, which a screen reader does
// not follow by itself, its text too.
void DocumentView::tellHeadingReached()
{
    const QTextBlock block = textCursor().block();
    if (block.blockNumber() == m_caretBlock)
        return;
    m_caretBlock = block.blockNumber();
    // The caret put back by a new text is no move of the student's.
    if (!hasFocus())
        return;
    const int level = block.blockFormat().headingLevel();
    if (level <= 0)
        return;
    const QString told = QStringLiteral("見出し レベル %1").arg(level);
    announce(this, m_jumped ? block.text().trimmed() + QStringLiteral(" ") + told : told);
}

} // namespace varn
