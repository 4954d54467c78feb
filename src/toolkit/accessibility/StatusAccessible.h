#pragma once

#include <QAccessibleWidget>

namespace varn {

class Label;

// A read-out that is its window's status, as a status bar is: named by what it tells.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(Label *label);

    QString text(QAccessible::Text t) const override;
};

} // namespace varn
