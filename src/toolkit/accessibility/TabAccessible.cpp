#include "TabAccessible.h"

#include "TabbedDialog.h"

namespace varn {

TabAccessible::TabAccessible(TabbedDialog *dialog, int index)
    : WidgetPartAccessible(dialog), m_dialog(dialog), m_index(index)
{}

bool TabAccessible::isValid() const
{
    return !m_dialog.isNull() && m_index < m_dialog->count();
}

QString TabAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return m_dialog->tabCaption(m_index);
    if (t == QAccessible::Description)
        return m_dialog->tabDescription(m_index);
    return {};
}

QRect TabAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect r = m_dialog->tabRect(m_index);
    return QRect(m_dialog->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role TabAccessible::role() const
{
    return QAccessible::PageTab;
}

// The tab holds its page, as a notebook's tab does: the tabs alone make up the row, and a screen
// reader counts a tab's place among them.
int TabAccessible::childCount() const
{
    return page() ? 1 : 0;
}

QAccessibleInterface *TabAccessible::child(int index) const
{
    return index == 0 ? page() : nullptr;
}

int TabAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child == page() ? 0 : -1;
}

QAccessible::State TabAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = m_dialog->currentIndex() == m_index;
    s.focused = s.selected && m_dialog->hasFocus();
    s.invisible = !m_dialog->isVisible();
    return s;
}

void *TabAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList TabAccessible::actionNames() const
{
    return {pressAction()};
}

void TabAccessible::doAction(const QString &name)
{
    if (name == pressAction() && isValid())
        m_dialog->setCurrentIndex(m_index);
}

QStringList TabAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

QAccessibleInterface *TabAccessible::page() const
{
    return isValid() ? QAccessible::queryAccessibleInterface(m_dialog->page(m_index)) : nullptr;
}

} // namespace varn
