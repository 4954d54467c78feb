#pragma once

#include "WidgetPartAccessible.h"

#include <QPointer>
#include <QTextBlock>

namespace varn {

class DocumentView;

// One heading or paragraph of the document view: a block of its text, by block number.
class BlockAccessible : public WidgetPartAccessible {
public:
    BlockAccessible(DocumentView *view, int blockNumber);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QTextBlock block() const;
    QRect viewportRect() const;

    QPointer<DocumentView> m_view;
    int m_blockNumber;
};

} // namespace varn
