#pragma once

#include <QString>

namespace varn {

// The caption of box 1 to 10 of a panel, ① to ⑩; empty for any other number. The answer sheet's
// boxes are captioned so, and the review names an answer by it.
QString boxCaption(int index);

} // namespace varn
