#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace varn {

// One global instance per window class, created on first use. Closing a window destroys it,
// and the next show creates it afresh.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *()>;

    static WindowRegistry &instance();

    void registerWindow(const QString &name, const Factory &factory);

    // Creates the window if it does not exist, then shows it modeless and raises it.
    QWidget *show(const QString &name);
    // Closes and destroys the window if it exists; does nothing otherwise.
    void unload(const QString &name);
    // The live instance, or nullptr.
    QWidget *find(const QString &name) const;

    // Creates the instance without showing it (for windows whose caller shows them itself).
    QWidget *load(const QString &name);

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_instances;
};

} // namespace varn
