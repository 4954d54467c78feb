#include "StatusAccessible.h"

#include "Controls.h"

namespace varn {

StatusAccessible::StatusAccessible(Label *label) : QAccessibleWidget(label, QAccessible::StatusBar)
{}

QString StatusAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<Label *>(widget())->statusText();
    return QAccessibleWidget::text(t);
}

} // namespace varn
