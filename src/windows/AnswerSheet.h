#pragma once

#include <QString>

namespace varn {

// The answer sheet as the exam window shows it, for the windows that speak of its slots.

// The caption of slot 1 to 36's tab, such as "3-問1-15"; empty for a number that is no slot.
QString sheetTabCaption(int slot);

// The caption of box 1 to 6 of a panel, ① to ⑥; empty for any other number.
QString boxCaption(int index);

} // namespace varn
