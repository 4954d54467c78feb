#pragma once

#include "RuntimeError.h"

#include <functional>

namespace varn {

// Every event handler runs through a dispatcher. A run-time error leaves the handler, is
// reported, and the program carries on with whatever the handler already did.
class Dispatcher {
public:
    using Reporter = std::function<void(const RuntimeError &)>;

    // How the toolkit layer reports an error on its own: a line on stderr and a message box,
    // one box at a time.
    static Reporter messageBox();

    explicit Dispatcher(Reporter reporter = messageBox());

    void run(const std::function<void()> &handler) const;

    // "実行時エラー 'N':", the first line of every report.
    static QString heading(const RuntimeError &error);
    // The whole report: the heading, then the message.
    static QString reportText(const RuntimeError &error);

private:
    Reporter m_reporter;
};

} // namespace varn
