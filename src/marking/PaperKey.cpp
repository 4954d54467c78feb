/*
 * Builds and checks the answer key a sheet is marked against, and answers questions about it: a
 * slot by number, a slot's section, and the full score of a section or of the whole key. The
 * constructor requires slots numbered 1, 2, 3 … and sections that cover them in contiguous runs,
 * so the lookups below can index without further checks. builtInKey turns the paper's constant
 * table and section list into such a key once.
 */
#include "PaperKey.h"

#include "PaperSections.h"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace varn {

AnswerKey::AnswerKey(std::vector<AnswerSlot> slots, std::vector<KeySection> sections)
    : m_slots(std::move(slots)), m_sections(std::move(sections))
{
    for (std::size_t at = 0; at < m_slots.size(); ++at) {
        if (m_slots[at].number != static_cast<int>(at) + 1)
            throw std::invalid_argument("answer slot " + std::to_string(at + 1) + " is numbered " +
                                        std::to_string(m_slots[at].number));
    }
    // next is the slot the following section must start at. Sections 1–7 and 8–14 move it from 1
    // to 8 to 15, and the check below then wants it at slotCount() + 1, so no slot is left out and
    // none runs past the end. No slots and no sections also pass.
    int next = 1;
    for (std::size_t at = 0; at < m_sections.size(); ++at) {
        const KeySection &section = m_sections[at];
        if (section.number != static_cast<int>(at) + 1 || section.firstSlot != next ||
            section.lastSlot < section.firstSlot)
            throw std::invalid_argument("section " + std::to_string(at + 1) +
                                        " does not take the slots from " + std::to_string(next));
        next = section.lastSlot + 1;
    }
    if (next != slotCount() + 1)
        throw std::invalid_argument("the sections do not take every slot");
}

const AnswerSlot &AnswerKey::slot(int number) const
{
    if (number < 1 || number > slotCount())
        throw std::out_of_range("no answer slot " + std::to_string(number));
    return m_slots[static_cast<std::size_t>(number - 1)];
}

int AnswerKey::sectionOfSlot(int slot) const
{
    for (const KeySection &section : m_sections) {
        if (slot >= section.firstSlot && slot <= section.lastSlot)
            return section.number;
    }
    return 0;
}

int AnswerKey::sectionFullScore(int section) const
{
    if (section < 1 || section > sectionCount())
        return 0;
    const KeySection &of = m_sections[static_cast<std::size_t>(section - 1)];
    int points = 0;
    // slot(n) cannot throw here, since the constructor kept every section inside 1..slotCount().
    for (int n = of.firstSlot; n <= of.lastSlot; ++n)
        points += slot(n).points;
    return points;
}

int AnswerKey::fullScore() const
{
    return std::accumulate(m_slots.begin(), m_slots.end(), 0,
                           [](int sum, const AnswerSlot &slot) { return sum + slot.points; });
}

const AnswerKey &builtInKey()
{
    static const AnswerKey key = [] {
        const std::span<const AnswerSlot> slots = ExamPaper::instance().answerSlots();
        std::vector<KeySection> sections;
        sections.reserve(paperSections.size());
        for (const PaperSection &section : paperSections) {
            sections.push_back({section.number, section.firstSlot, section.lastSlot});
        }
        // Any disagreement between the table and the section list throws from the constructor on
        // the first call.
        return AnswerKey({slots.begin(), slots.end()}, std::move(sections));
    }();
    return key;
}

} // namespace varn
