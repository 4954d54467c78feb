#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace varn {

class TabbedDialog;

// The tabbed dialog as a page tab list: its tabs, each holding its page. Qt knows nothing of its
// tabs.
class TabbedDialogAccessible : public QAccessibleWidget {
public:
    explicit TabbedDialogAccessible(TabbedDialog *dialog);
    ~TabbedDialogAccessible() override;

    int childCount() const override;
    // With the focus on the control, it is on the current page's tab.
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The tab's interface, made when first asked for and kept, so that it is the same object each
    // time; the page under it reports it as its parent.
    QAccessibleInterface *tab(int index) const;

private:
    TabbedDialog *dialog() const;

    mutable QList<QAccessible::Id> m_tabIds;
};

} // namespace varn
