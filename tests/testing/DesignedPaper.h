#pragma once

// The designed paper's key and outline as an attempt or a review shares them, for the tests
// that need a paper but not the one read from its folder.

#include "PaperKey.h"
#include "PaperOutline.h"

#include <memory>

namespace varn::testing {

// Both live as long as the program: shared without an owner.
inline std::shared_ptr<const AnswerKey> designedKey()
{
    return {std::shared_ptr<const AnswerKey>(), &builtInKey()};
}

inline std::shared_ptr<const PaperOutline> designedPaper()
{
    return {std::shared_ptr<const PaperOutline>(), &designedOutline()};
}

} // namespace varn::testing
