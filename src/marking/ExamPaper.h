#pragma once

#include <array>
#include <span>

namespace varn {

// One numbered answer of the paper and the boxes it is answered in.
struct AnswerSlot {
    int number;         // 1 to 36
    int boxCount;       // boxes on the slot's panel
    int consultedCount; // marking reads boxes 1..consultedCount only
    int correctChoice;  // Index of the correct box
    int points;         // 2 or 3
};

// The built-in answer key of the one paper. Read-only for the life of the program.
class ExamPaper {
public:
    static constexpr int slotCount = 36;
    static constexpr int fullScore = 100;

    static const ExamPaper &instance();

    std::span<const AnswerSlot> answerSlots() const { return m_slots; }
    // number is 1..36; anything else throws std::out_of_range.
    const AnswerSlot &slot(int number) const;

private:
    constexpr ExamPaper() = default;
    static const std::array<AnswerSlot, slotCount> m_slots;
};

} // namespace varn
