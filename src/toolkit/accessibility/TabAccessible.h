#pragma once

#include "WidgetPartAccessible.h"

#include <QPointer>

namespace varn {

class TabbedDialog;

// One tab of the tabbed dialog as assistive technology sees it: a page tab named by its caption
// that can be pressed, holding its page.
class TabAccessible : public WidgetPartAccessible, public QAccessibleActionInterface {
public:
    TabAccessible(TabbedDialog *dialog, int index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    QAccessibleInterface *page() const;

    QPointer<TabbedDialog> m_dialog;
    int m_index;
};

} // namespace varn
