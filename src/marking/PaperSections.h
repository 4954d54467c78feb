#pragma once

#include "ExamPaper.h"
#include "PaperKey.h"
#include "SheetMarking.h"

#include <array>
#include <vector>

namespace varn {

// The built-in paper's five sections, 第1問 to 第5問, each a run of consecutive slots.
struct PaperSection {
    int number;
    int firstSlot;
    int lastSlot;
};

inline constexpr std::array<PaperSection, 5> paperSections{{
    {1, 1, 7},
    {2, 8, 14},
    {3, 15, 21},
    {4, 22, 28},
    {5, 29, 36},
}};

// The built-in paper's section of slot 1 to 36, or 0 for a number that is no slot.
int sectionOfSlot(int slot);

// The points a built-in section can give: the sum of its slots' points in the key.
int sectionFullScore(const PaperSection &section);

// The points scored in each of the key's sections, in section order, summed from the sheet's
// slot results.
std::vector<int> sectionScores(const AnswerKey &key, const SheetResult &sheet);

} // namespace varn
