#pragma once

// The answer key as a value. The header is not named after the class, since the tests keep
// their own transcription of the designed key in an AnswerKey.h of their own.

#include "ExamPaper.h"

#include <span>
#include <vector>

namespace varn {

// One section of a key: its slots run from firstSlot to lastSlot.
struct KeySection {
    int number = 0; // 1, 2, 3 … in order
    int firstSlot = 0;
    int lastSlot = 0;

    bool operator==(const KeySection &) const = default;
};

// The key a sheet is marked against: its slots, numbered 1, 2, 3 … in order, and its sections,
// which take the slots in runs, in order, leaving none out. What names them is the paper's outline
// (PaperOutline.h).
class AnswerKey {
public:
    // Slots not numbered from 1 in order, or sections that do not cover them in order, throw
    // std::invalid_argument: marking would read one slot's boxes against another's answer.
    AnswerKey(std::vector<AnswerSlot> slots, std::vector<KeySection> sections);

    int slotCount() const { return static_cast<int>(m_slots.size()); }
    std::span<const AnswerSlot> slots() const { return m_slots; }
    // number is 1..slotCount(); anything else throws std::out_of_range.
    const AnswerSlot &slot(int number) const;

    int sectionCount() const { return static_cast<int>(m_sections.size()); }
    std::span<const KeySection> sections() const { return m_sections; }
    // The section of a slot, or 0 for a number that is no slot.
    int sectionOfSlot(int slot) const;
    // The points a section can give, the sum of its slots' points; 0 for a number that is no
    // section.
    int sectionFullScore(int section) const;
    // The sum of every slot's points.
    int fullScore() const;

private:
    std::vector<AnswerSlot> m_slots;
    std::vector<KeySection> m_sections;
};

// The designed paper's key, made once from its constant table and its five sections: what the
// paper folder's key is checked against.
const AnswerKey &builtInKey();

} // namespace varn
