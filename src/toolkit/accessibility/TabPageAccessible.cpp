#include "TabPageAccessible.h"

#include "TabbedDialog.h"
#include "TabbedDialogAccessible.h"

namespace varn {

TabPageAccessible::TabPageAccessible(QWidget *page, TabbedDialog *dialog, int index)
    : QAccessibleWidget(page), m_dialog(dialog), m_index(index)
{}

QAccessibleInterface *TabPageAccessible::parent() const
{
    auto *list = dynamic_cast<TabbedDialogAccessible *>(
        QAccessible::queryAccessibleInterface(m_dialog.data()));
    return list ? list->tab(m_index) : nullptr;
}

QAccessibleInterface *TabPageAccessible::forPage(QObject *object)
{
    auto *dialog = qobject_cast<TabbedDialog *>(object->parent());
    if (!dialog)
        return nullptr;
    for (int i = 0; i < dialog->count(); ++i) {
        if (dialog->page(i) == object)
            return new TabPageAccessible(static_cast<QWidget *>(object), dialog, i);
    }
    return nullptr;
}

} // namespace varn
