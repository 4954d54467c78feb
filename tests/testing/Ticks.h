#pragma once

// Ticks on the answer sheet as tests write them down, and the sheets they make from the
// designers' key (AnswerKey.h), not from the program's own.

#include "AnswerKey.h"

#include <QList>
#include <QPair>
#include <QTest>
#include <algorithm>
#include <initializer_list>

using Ticks = QList<QPair<int, int>>; // (slot, box)
Q_DECLARE_METATYPE(Ticks)

namespace varn::testing {

// The right box of every slot but the ones given, which are left unticked.
inline Ticks allCorrectExcept(std::initializer_list<int> wrongSlots)
{
    Ticks ticks;
    for (const KeyRow &row : answerKey) {
        if (std::find(wrongSlots.begin(), wrongSlots.end(), row.number) == wrongSlots.end())
            ticks << qMakePair(row.number, row.correctChoice);
    }
    return ticks;
}

// Slots 1 to 36 but the ones given.
inline QList<int> allSlotsExcept(std::initializer_list<int> wrongSlots)
{
    QList<int> slots_;
    for (int n = 1; n <= 36; ++n) {
        if (std::find(wrongSlots.begin(), wrongSlots.end(), n) == wrongSlots.end())
            slots_ << n;
    }
    return slots_;
}

} // namespace varn::testing
