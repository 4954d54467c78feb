/*
 * Looks up sections of the built-in paper straight from its constant section list, and sums a
 * sheet's points per section of any key.
 */
#include "PaperSections.h"

namespace varn {

int sectionOfSlot(int slot)
{
    for (const PaperSection &section : paperSections) {
        if (slot >= section.firstSlot && slot <= section.lastSlot)
            return section.number;
    }
    return 0;
}

int sectionFullScore(const PaperSection &section)
{
    int points = 0;
    // ExamPaper::slot throws std::out_of_range for a section reaching past slot 36.
    for (int n = section.firstSlot; n <= section.lastSlot; ++n)
        points += ExamPaper::instance().slot(n).points;
    return points;
}

std::vector<int> sectionScores(const AnswerKey &key, const SheetResult &sheet)
{
    std::vector<int> scores(static_cast<std::size_t>(key.sectionCount()), 0);
    for (const SlotResult &result : sheet.slots) {
        // A result whose slot the key puts in no section (0) adds nothing rather than indexing out
        // of range.
        if (const int section = key.sectionOfSlot(result.slot); section > 0)
            scores[static_cast<std::size_t>(section - 1)] += result.pointsScored;
    }
    return scores;
}

} // namespace varn
