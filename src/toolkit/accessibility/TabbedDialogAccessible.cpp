#include "TabbedDialogAccessible.h"

#include "TabAccessible.h"
#include "TabbedDialog.h"

namespace varn {

TabbedDialogAccessible::TabbedDialogAccessible(TabbedDialog *dialog)
    : QAccessibleWidget(dialog, QAccessible::PageTabList)
{}

TabbedDialogAccessible::~TabbedDialogAccessible()
{
    for (QAccessible::Id id : std::as_const(m_tabIds))
        QAccessible::deleteAccessibleInterface(id);
}

int TabbedDialogAccessible::childCount() const
{
    return dialog()->count();
}

QAccessibleInterface *TabbedDialogAccessible::focusChild() const
{
    if (dialog()->hasFocus())
        return tab(dialog()->currentIndex());
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface *TabbedDialogAccessible::child(int index) const
{
    if (index < 0 || index >= dialog()->count())
        return nullptr;
    return tab(index);
}

int TabbedDialogAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < m_tabIds.size(); ++i) {
        if (QAccessible::accessibleInterface(m_tabIds[i]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *TabbedDialogAccessible::tab(int index) const
{
    while (m_tabIds.size() <= index) {
        auto *iface = new TabAccessible(dialog(), static_cast<int>(m_tabIds.size()));
        m_tabIds.append(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(m_tabIds[index]);
}

TabbedDialog *TabbedDialogAccessible::dialog() const
{
    return static_cast<TabbedDialog *>(widget());
}

} // namespace varn
