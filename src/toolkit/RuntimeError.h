#pragma once

#include <QString>
#include <stdexcept>

namespace varn {

// The toolkit layer's run-time error: a number and a message, thrown by a checked operation and
// reported by the dispatcher. It leaves the handler at the failing step.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString &message);

    int number() const { return m_number; }
    QString message() const { return m_message; }

    // The error numbers the toolkit layer raises.
    static constexpr int NoSuchElement = 340;   // control array element missing
    static constexpr int InvalidProperty = 380; // property value not accepted
    static constexpr int UnknownProperty = 438; // property the control does not have
    static constexpr int CannotLoad = 31037;    // stored content of a window unreadable
    static constexpr int InternalError = 51;    // anything else that escaped a handler

private:
    int m_number;
    QString m_message;
};

} // namespace varn
