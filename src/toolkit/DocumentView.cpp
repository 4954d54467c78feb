#include "DocumentView.h"

namespace varn {

DocumentView::DocumentView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

QVariant DocumentView::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace varn
