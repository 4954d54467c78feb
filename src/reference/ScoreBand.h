#pragma once

#include <QString>
#include <array>
#include <optional>

namespace varn {

// One band of the score. Band n opens the n-th pass-line window.
struct ScoreBand {
    enum class Test { EqualTo, AtLeast };
    int number;
    Test test;
    int threshold;

    bool holdsFor(long long score) const
    {
        return test == Test::EqualTo ? score == threshold : score >= threshold;
    }
};

// Tried in this order; the first that holds decides.
extern const std::array<ScoreBand, 6> scoreBands;

std::optional<ScoreBand> bandForScore(long long score);

// The score label's text: empty, or not a whole number, selects no band.
std::optional<ScoreBand> bandForLabel(const QString &text);

} // namespace varn
