#pragma once

#include "RuntimeError.h"

#include <functional>

namespace varn {

// Every event handler runs through here. A run-time error leaves the handler, is reported the
// way the toolkit reports it, and the program carries on with whatever the handler already did.
class Dispatcher {
public:
    using Reporter = std::function<void(const RuntimeError &)>;

    static void run(const std::function<void()> &handler);

    // The default reporter shows a message box and writes a line on stderr. Tests swap it for
    // a recorder; passing an empty function restores the default.
    static void setReporter(Reporter reporter);

    // "実行時エラー 'N':", the first line of every report.
    static QString heading(const RuntimeError &error);
    // The whole report: the heading, then the message.
    static QString reportText(const RuntimeError &error);
};

} // namespace varn
