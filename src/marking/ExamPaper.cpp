/*
 * Holds the one paper's constant answer key, one row per slot in slot order, behind a single
 * instance, and looks a slot up by its number.
 */
#include "ExamPaper.h"

#include <stdexcept>
#include <string>

namespace varn {

// clang-format off
const std::array<AnswerSlot, ExamPaper::slotCount> ExamPaper::m_slots{{
    // number, boxes on panel, boxes read, correct box, points
    { 1, 4, 4, 1, 3}, { 2, 4, 4, 4, 3}, { 3, 4, 4, 3, 3}, { 4, 4, 4, 2, 3},
    { 5, 6, 5, 5, 3}, { 6, 4, 4, 3, 2}, { 7, 4, 4, 2, 3}, { 8, 4, 4, 2, 3},
    { 9, 5, 4, 4, 2}, {10, 4, 4, 3, 3}, {11, 4, 4, 2, 3}, {12, 4, 4, 1, 3},
    {13, 4, 4, 3, 3}, {14, 4, 4, 3, 3}, {15, 6, 4, 2, 3}, {16, 6, 4, 3, 3},
    {17, 5, 4, 2, 3}, {18, 4, 4, 1, 3}, {19, 4, 4, 2, 2}, {20, 6, 4, 4, 3},
    {21, 4, 4, 3, 3}, {22, 6, 4, 1, 3}, {23, 6, 5, 5, 3}, {24, 4, 4, 2, 2},
    {25, 5, 5, 5, 3}, {26, 4, 4, 3, 3}, {27, 4, 4, 3, 3}, {28, 4, 4, 3, 3},
    {29, 4, 4, 4, 2}, {30, 6, 4, 3, 2}, {31, 6, 6, 6, 2}, {32, 6, 4, 2, 3},
    {33, 4, 4, 2, 3}, {34, 6, 4, 3, 3}, {35, 4, 4, 1, 2}, {36, 4, 4, 2, 3},
}};
// clang-format on

const ExamPaper &ExamPaper::instance()
{
    // A function-local static, built on the first call; C++ makes that first construction happen
    // once even when threads race to it.
    static const ExamPaper paper;
    return paper;
}

const AnswerSlot &ExamPaper::slot(int number) const
{
    if (number < 1 || number > slotCount)
        throw std::out_of_range("no answer slot " + std::to_string(number));
    // Slot numbers start at 1 and the table at 0, so slot n is row n − 1; the table's rows are in
    // slot order.
    return m_slots[static_cast<std::size_t>(number - 1)];
}

} // namespace varn
