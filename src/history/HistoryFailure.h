#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace varn {

// Why an operation on the history did not happen: what kind of trouble it was, which operation
// and which statement met it, and the database's or the system's own words for it. The window
// turns the kind into a sentence for the student; the rest is for a log or a terminal.
struct HistoryFailure {
    enum class Kind {
        Busy,       // another program holds the file's write lock
        ReadOnly,   // the file is only read: a newer version's, or opened so
        Unwritable, // the folder or the file cannot be made or written
        Damaged,    // the file is not a history, and could not be moved aside
        NotFound,   // the attempt is no longer there
        Failed      // anything else the database refused
    };
    enum class Operation { Open, Record, Read, Remove, RemoveAll, Export };

    Kind kind = Kind::Failed;
    Operation operation = Operation::Read;
    QString statement; // the SQL statement or file operation that failed
    QString error;     // what the database or the system said

    // "record: BEGIN IMMEDIATE: database is locked", for a line on a terminal.
    QString describe() const;
};

// The result of an operation that writes: done, deferred (kept in memory, to be written when
// the file can be; record only), or failed.
class HistoryOutcome {
public:
    static HistoryOutcome done() { return HistoryOutcome(State::Done, std::nullopt); }
    static HistoryOutcome deferred(HistoryFailure why) { return {State::Deferred, std::move(why)}; }
    static HistoryOutcome failed(HistoryFailure why) { return {State::Failed, std::move(why)}; }

    bool isDone() const { return m_state == State::Done; }
    bool isDeferred() const { return m_state == State::Deferred; }
    bool isFailed() const { return m_state == State::Failed; }
    explicit operator bool() const { return isDone(); }
    // Why it was deferred or failed; none when done.
    const std::optional<HistoryFailure> &failure() const { return m_failure; }

private:
    enum class State { Done, Deferred, Failed };
    HistoryOutcome(State state, std::optional<HistoryFailure> failure)
        : m_state(state), m_failure(std::move(failure))
    {}
    State m_state;
    std::optional<HistoryFailure> m_failure;
};

// What a read gives: the value (empty when it failed) and, when it failed, why.
template <typename T> struct HistoryRead {
    T value{};
    std::optional<HistoryFailure> failure;
    bool ok() const { return !failure; }
};

} // namespace varn
