#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace varn {

// A part of a widget that assistive technology sees as an element of its own, though it is no
// object of its own (a tab, a paragraph): it has no children, and lives in its widget's window.
class WidgetPartAccessible : public QAccessibleInterface {
public:
    explicit WidgetPartAccessible(QWidget *widget) : m_widget(widget) {}

    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_widget ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_widget.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QWidget *widget() const { return m_widget.data(); }

private:
    QPointer<QWidget> m_widget;
};

} // namespace varn
