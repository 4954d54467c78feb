#include "Attempt.h"

#include "SheetMarking.h"

#include <algorithm>
#include <string>
#include <utility>

namespace varn {

NoSuchBox::NoSuchBox(int slot, int index)
    : std::out_of_range("no box " + std::to_string(index) + " on the panel of slot " +
                        std::to_string(slot)),
      m_slot(slot), m_index(index)
{}

Attempt::Attempt(std::shared_ptr<const LocalClock> clock, QObject *parent)
    // The built-in key lives as long as the program: shared without an owner.
    : Attempt(std::move(clock),
              std::shared_ptr<const AnswerKey>(std::shared_ptr<const AnswerKey>(), &builtInKey()),
              parent)
{}

Attempt::Attempt(std::shared_ptr<const LocalClock> clock, std::shared_ptr<const AnswerKey> key,
                 QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_key(std::move(key)),
      m_lastChange(static_cast<std::size_t>(m_key->slotCount()))
{
    m_ticks.reserve(static_cast<std::size_t>(slotCount()));
    for (int n = 1; n <= slotCount(); ++n)
        m_ticks.emplace_back(static_cast<std::size_t>(boxCount(n)), false);
}

Attempt::~Attempt() = default;

int Attempt::boxCount(int slot) const
{
    if (slot < 1 || slot > slotCount())
        return 0;
    return m_key->slot(slot).boxCount;
}

std::vector<bool> &Attempt::panel(int slot, int index)
{
    if (index < 1 || index > boxCount(slot))
        throw NoSuchBox(slot, index);
    return m_ticks[static_cast<std::size_t>(slot - 1)];
}

const std::vector<bool> &Attempt::panel(int slot, int index) const
{
    if (index < 1 || index > boxCount(slot))
        throw NoSuchBox(slot, index);
    return m_ticks[static_cast<std::size_t>(slot - 1)];
}

bool Attempt::isTicked(int slot, int index) const
{
    return panel(slot, index)[static_cast<std::size_t>(index - 1)];
}

void Attempt::setTicked(int slot, int index, bool ticked)
{
    std::vector<bool> &boxes = panel(slot, index);
    const auto at = static_cast<std::size_t>(index - 1);
    if (boxes[at] == ticked)
        return;
    boxes[at] = ticked;
    if (m_startedAt)
        m_lastChange[static_cast<std::size_t>(slot - 1)] =
            m_startedAt->secsTo(m_clock->currentDateTime());
    Q_EMIT tickChanged(slot, index, ticked);
}

QList<int> Attempt::tickedBoxes(int slot) const
{
    QList<int> ticked;
    for (int k = 1; k <= boxCount(slot); ++k) {
        if (isTicked(slot, k))
            ticked << k;
    }
    return ticked;
}

std::optional<qint64> Attempt::lastChange(int slot) const
{
    if (slot < 1 || slot > slotCount())
        return std::nullopt;
    return m_lastChange[static_cast<std::size_t>(slot - 1)];
}

void Attempt::setTimeChoice(std::optional<int> minutes)
{
    if (minutes == m_timeChoice)
        return;
    m_timeChoice = minutes;
    Q_EMIT timeChoiceChanged(minutes);
}

void Attempt::start()
{
    // An untimed attempt has no countdown: the clock keeps what it held.
    if (m_timeChoice)
        m_countdown.start(*m_timeChoice);
    m_timeLimit = m_timeChoice;
    m_running = true;
    m_startedAt = m_clock->currentDateTime();
    m_scoredAt.reset();
    m_timedOut = false;
    std::fill(m_lastChange.begin(), m_lastChange.end(), std::nullopt);
    m_marking.reset();
    Q_EMIT started();
    Q_EMIT markingCleared();
}

bool Attempt::tick(int localSeconds)
{
    return m_countdown.tick(localSeconds);
}

void Attempt::timeRanOut()
{
    m_timedOut = true;
    m_running = false;
    Q_EMIT timeUp();
    Q_EMIT stopped();
}

const ScoredSheet &Attempt::score(const std::function<void(const SlotResult &)> &onSlotMarked)
{
    // Until the whole sheet is marked there is no marking: one that stops part-way leaves none
    // offered in its place.
    m_scoredAt.reset();
    if (std::exchange(m_running, false))
        Q_EMIT stopped();
    if (m_marking) {
        m_marking.reset();
        Q_EMIT markingCleared();
    }
    const SheetResult sheet = markSheet(
        *m_key, [this](int slot, int index) { return isTicked(slot, index) ? 1 : 0; },
        onSlotMarked);
    ScoredSheet marked{sheet, {}};
    marked.ticked.reserve(static_cast<std::size_t>(slotCount()));
    for (int n = 1; n <= slotCount(); ++n)
        marked.ticked.push_back(tickedBoxes(n));
    m_scoredAt = m_clock->currentDateTime();
    m_marking = marked;
    Q_EMIT scored(*m_marking);
    return *m_marking;
}

std::optional<qint64> Attempt::timeUsed() const
{
    if (!m_startedAt || !m_scoredAt)
        return std::nullopt;
    return m_startedAt->secsTo(*m_scoredAt);
}

} // namespace varn
