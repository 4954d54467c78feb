#include "DocumentView.h"

#include "Accessibility.h"

namespace varn {

DocumentView::DocumentView(QWidget *parent) : QTextBrowser(parent)
{
    installAccessibleInterfaces();
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

QVariant DocumentView::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace varn
