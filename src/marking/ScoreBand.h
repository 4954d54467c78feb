#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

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

// A band's scores, lowest and highest, as a chart shades it.
struct ScoreRange {
    int low = 0;
    int high = 0;
    bool operator==(const ScoreRange &) const = default;
};

// Tried in this order; the first that holds decides.
extern const std::array<ScoreBand, 6> scoreBands;

std::optional<ScoreBand> bandForScore(long long score);

// The designed bands' scores, highest first, out of the designed 100.
std::vector<ScoreRange> designedScoreRanges();

// The score label's text, in UTF-8: empty, or not a whole number in ASCII digits with an optional
// sign, selects no band; nor does a number too long for any integer.
std::optional<ScoreBand> bandForLabel(std::string_view text);

} // namespace varn
