#include "RichTextBox.h"

#include "RtfReader.h"
#include "RuntimeError.h"

#include <QFile>
#include <QScrollBar>

namespace varn {

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::NoWrap);
    // The arrow keys move a caret, whose line a screen reader reads.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::loadStoredDocument(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::CannotLoad,
                           QStringLiteral("'%1' を読み込めません。").arg(resourcePath));
    RtfReader::load(file.readAll(), *document(), logicalDpiY());
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

} // namespace varn
