#pragma once

// The answer key as the paper's designers wrote it down, kept apart from the program's own copy so
// that a wrong entry there fails the tests instead of agreeing with them.

#include <array>

namespace varn::testing {

struct KeyRow {
    int number;
    int boxCount;
    int consultedCount; // marking reads boxes 1 to this
    int correctChoice;
    int points;
};

// clang-format off
inline constexpr std::array<KeyRow, 36> answerKey{{
    {1, 4, 4, 1, 3},
    {2, 4, 4, 4, 3},
    {3, 4, 4, 3, 3},
    {4, 4, 4, 2, 3},
    {5, 6, 5, 5, 3},
    {6, 4, 4, 3, 2},
    {7, 4, 4, 2, 3},
    {8, 4, 4, 2, 3},
    {9, 5, 4, 4, 2},
    {10, 4, 4, 3, 3},
    {11, 4, 4, 2, 3},
    {12, 4, 4, 1, 3},
    {13, 4, 4, 3, 3},
    {14, 4, 4, 3, 3},
    {15, 6, 4, 2, 3},
    {16, 6, 4, 3, 3},
    {17, 5, 4, 2, 3},
    {18, 4, 4, 1, 3},
    {19, 4, 4, 2, 2},
    {20, 6, 4, 4, 3},
    {21, 4, 4, 3, 3},
    {22, 6, 4, 1, 3},
    {23, 6, 5, 5, 3},
    {24, 4, 4, 2, 2},
    {25, 5, 5, 5, 3},
    {26, 4, 4, 3, 3},
    {27, 4, 4, 3, 3},
    {28, 4, 4, 3, 3},
    {29, 4, 4, 4, 2},
    {30, 6, 4, 3, 2},
    {31, 6, 6, 6, 2},
    {32, 6, 4, 2, 3},
    {33, 4, 4, 2, 3},
    {34, 6, 4, 3, 3},
    {35, 4, 4, 1, 2},
    {36, 4, 4, 2, 3},
}};
// clang-format on

} // namespace varn::testing
