#include "Attempt.h"

#include "SheetMarking.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace varn {

NoSuchBox::NoSuchBox(int slot, int index)
    : std::out_of_range("no box " + std::to_string(index) + " on the panel of slot " +
                        std::to_string(slot)),
      m_slot(slot), m_index(index)
{}

Attempt::Attempt(std::shared_ptr<const LocalClock> clock, std::shared_ptr<const AnswerKey> key,
                 std::shared_ptr<const PaperOutline> paper, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_key(std::move(key)), m_paper(std::move(paper)),
      m_lastChange(static_cast<std::size_t>(m_key->slotCount())),
      m_unsure(static_cast<std::size_t>(m_key->slotCount()), false)
{
    // A record names the attempt's slots and sections by the outline, and its paper by the
    // identity: both must be the key's.
    if (m_paper->slotCount() != m_key->slotCount() ||
        m_paper->sectionCount() != m_key->sectionCount() ||
        m_paper->identity != paperIdentity(*m_key))
        throw std::invalid_argument("the outline is not that of the attempt's key");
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
    if (boxes[at] == ticked || !isOpen(slot))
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

bool Attempt::isUnsure(int slot) const
{
    if (slot < 1 || slot > slotCount())
        return false;
    return m_unsure[static_cast<std::size_t>(slot - 1)];
}

void Attempt::setUnsure(int slot, bool unsure)
{
    if (!isOpen(slot) || isUnsure(slot) == unsure)
        return;
    m_unsure[static_cast<std::size_t>(slot - 1)] = unsure;
    Q_EMIT unsureChanged(slot, unsure);
}

void Attempt::setRetake(Retake retake)
{
    const auto slots = static_cast<std::size_t>(slotCount());
    if (retake.open.size() != slots || retake.earlierTicks.size() != slots)
        throw std::invalid_argument("a retake names every slot of the paper");
    // Every earlier tick is checked before anything changes, so a bad one leaves the attempt as
    // it was.
    for (int n = 1; n <= slotCount(); ++n) {
        for (int index : retake.earlierTicks[static_cast<std::size_t>(n - 1)])
            panel(n, index);
    }
    // The sheet is set while every slot is still open; only then are the locks put on.
    m_retake.reset();
    for (int n = 1; n <= slotCount(); ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        const QList<int> &earlier = retake.earlierTicks[at];
        const bool open = retake.open[at];
        for (int k = 1; k <= boxCount(n); ++k)
            setTicked(n, k, !open && earlier.contains(k));
        setUnsure(n, false);
    }
    m_retake = std::move(retake);
}

bool Attempt::isOpen(int slot) const
{
    if (slot < 1 || slot > slotCount())
        return false;
    return !m_retake || m_retake->open[static_cast<std::size_t>(slot - 1)];
}

int Attempt::openSlotCount() const
{
    int open = 0;
    for (int n = 1; n <= slotCount(); ++n)
        open += isOpen(n) ? 1 : 0;
    return open;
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
    const ExamTime limit =
        m_retake ? retakeTime(m_timeChoice, openSlotCount(), slotCount()) : m_timeChoice;
    // An untimed attempt has no countdown: the clock keeps what it held.
    if (limit)
        m_countdown.start(*limit);
    m_timeLimit = limit;
    m_running = true;
    m_startedAt = m_clock->currentDateTime();
    m_scoredAt.reset();
    m_timedOut = false;
    std::fill(m_lastChange.begin(), m_lastChange.end(), std::nullopt);
    for (int n = 1; n <= slotCount(); ++n)
        setUnsure(n, false);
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
    ScoredSheet marked{sheet, {}, {}, {}, m_paper};
    marked.ticked.reserve(static_cast<std::size_t>(slotCount()));
    marked.unsure.reserve(static_cast<std::size_t>(slotCount()));
    marked.open.reserve(static_cast<std::size_t>(slotCount()));
    for (int n = 1; n <= slotCount(); ++n) {
        marked.ticked.push_back(tickedBoxes(n));
        marked.unsure.push_back(isUnsure(n));
        marked.open.push_back(isOpen(n));
    }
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
