#pragma once

#include "Countdown.h"
#include "LocalClock.h"
#include "PaperKey.h"
#include "PaperOutline.h"
#include "Retake.h"
#include "ScoredSheet.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace varn {

// Reading or setting a box that the slot's panel does not have.
class NoSuchBox : public std::out_of_range {
public:
    NoSuchBox(int slot, int index);
    int slot() const { return m_slot; }
    int index() const { return m_index; }

private:
    int m_slot;
    int m_index;
};

// One attempt at the paper, as data: the boxes ticked on every panel, the countdown, when the
// attempt started and when each slot's ticks last changed, and what the last Score marked. The
// exam window shows it and writes the student's ticks into it; the review and the history learn
// of a new marking from it.
//
// An attempt runs from one Start to the next. Before the first Start the sheet can be ticked and
// marked all the same: such an attempt has no start and no time limit.
//
// A 解き直し (setRetake) opens only some slots: the others hold the earlier attempt's ticks and
// refuse changes, and Start runs the clock for the open slots' share of the chosen time.
class Attempt : public QObject {
    Q_OBJECT
public:
    // An attempt at the paper of the given key and outline (neither null), which it shares and
    // never changes. An outline that is not the key's throws std::invalid_argument.
    Attempt(std::shared_ptr<const LocalClock> clock, std::shared_ptr<const AnswerKey> key,
            std::shared_ptr<const PaperOutline> paper, QObject *parent = nullptr);
    ~Attempt() override;

    const AnswerKey &key() const { return *m_key; }
    const PaperOutline &paper() const { return *m_paper; }
    const std::shared_ptr<const PaperOutline> &sharedPaper() const { return m_paper; }
    int slotCount() const { return m_key->slotCount(); }
    // The boxes of slot n's panel, 1 to boxCount(n); 0 for a number that is no slot.
    int boxCount(int slot) const;

    // Whether box `index` of slot `slot` is ticked. A box the panel does not have throws NoSuchBox.
    bool isTicked(int slot, int index) const;
    // Ticks or clears a box; a change stamps the slot with the seconds since Start. A box the
    // panel does not have throws NoSuchBox. A slot a 解き直し keeps locked is left as it is.
    void setTicked(int slot, int index, bool ticked);
    // The boxes ticked on a slot's panel, in Index order.
    QList<int> tickedBoxes(int slot) const;
    // Seconds from Start to the slot's last change of ticks; none before a change, or when the
    // change came before any Start.
    std::optional<qint64> lastChange(int slot) const;

    // Whether the student marked the slot's answer 自信なし; false for a number that is no slot.
    bool isUnsure(int slot) const;
    // Marks or clears 自信なし; a number that is no slot, or a slot a 解き直し keeps locked, is
    // left as it is.
    void setUnsure(int slot, bool unsure);

    // Makes this attempt a 解き直し: the locked slots take the earlier ticks, the open ones start
    // blank. Meant before the first Start. Its open and earlierTicks must have a place for every
    // slot (else std::invalid_argument, the attempt unchanged); an earlier tick the panel does not
    // have throws NoSuchBox.
    void setRetake(Retake retake);
    const std::optional<Retake> &retake() const { return m_retake; }
    // Whether the slot can be answered: every slot of a full attempt, the open ones of a 解き直し;
    // false for a number that is no slot.
    bool isOpen(int slot) const;
    int openSlotCount() const;

    // Start: the countdown set to its time, the start stamped, the last marking, the slots'
    // change times and every 自信なし mark forgotten. The ticks stay.
    void start();
    // A tick of the clock at the given seconds of the local time; true when it counted.
    bool tick(int localSeconds);
    // The clock ran out: the tick's end test held.
    void timeRanOut();
    const Countdown &countdown() const { return m_countdown; }

    // The time the next Start sets, in whole minutes, or none for no limit; one minute unless
    // chosen otherwise.
    void setTimeChoice(std::optional<int> minutes);
    std::optional<int> timeChoice() const { return m_timeChoice; }
    // The limit this attempt runs under, in minutes: none before the first Start or when untimed.
    // A 解き直し's is its share of the time chosen (retakeTime).
    std::optional<int> timeLimit() const { return m_timeLimit; }

    // Score: marks the ticks against the key. onSlotMarked hears each slot's result before the
    // next slot is read; what it throws, like a NoSuchBox from reading, leaves the marking at
    // that slot with no marking kept. The marking is kept until the next Start or Score.
    const ScoredSheet &score(const std::function<void(const SlotResult &)> &onSlotMarked = {});
    const std::optional<ScoredSheet> &lastMarking() const { return m_marking; }

    // When Start was pressed (none before the first Start), and when the last Score marked.
    std::optional<QDateTime> startedAt() const { return m_startedAt; }
    std::optional<QDateTime> scoredAt() const { return m_scoredAt; }
    // Whether the clock ran out in this attempt before its last Score.
    bool timedOut() const { return m_timedOut; }
    // Seconds from Start to the last Score; none without both.
    std::optional<qint64> timeUsed() const;

Q_SIGNALS:
    void started();
    // A box changed, by the student or otherwise; the window's box follows it.
    void tickChanged(int slot, int index, bool ticked);
    void unsureChanged(int slot, bool unsure);
    void scored(const varn::ScoredSheet &sheet);
    // The last marking was forgotten (a Start, or a Score that has begun).
    void markingCleared();
    void timeUp();
    // The clock stopped running: the time-up, or a Score.
    void stopped();
    void timeChoiceChanged(std::optional<int> minutes);

private:
    std::vector<bool> &panel(int slot, int index);
    const std::vector<bool> &panel(int slot, int index) const;

    std::shared_ptr<const LocalClock> m_clock;
    std::shared_ptr<const AnswerKey> m_key;
    std::shared_ptr<const PaperOutline> m_paper;
    // by slot, from slot 1; each panel's boxes from box 1
    std::vector<std::vector<bool>> m_ticks;
    std::vector<std::optional<qint64>> m_lastChange;
    // by slot, from slot 1
    std::vector<bool> m_unsure;
    std::optional<Retake> m_retake;
    Countdown m_countdown;
    std::optional<int> m_timeChoice = 1;
    std::optional<int> m_timeLimit;
    std::optional<QDateTime> m_startedAt;
    std::optional<QDateTime> m_scoredAt;
    bool m_timedOut = false;
    // The attempt's clock runs from Start until the time-up or a Score (an untimed attempt's
    // until its Score); `stopped` tells its end.
    bool m_running = false;
    std::optional<ScoredSheet> m_marking;
};

} // namespace varn
