/*
 * Defines the six score bands and finds the band of a score or of a score label's text; bands are
 * tried in table order and the first that holds wins.
 */
#include "ScoreBand.h"

#include <charconv>

namespace varn {

const std::array<ScoreBand, 6> scoreBands{{
    {1, ScoreBand::Test::EqualTo, 100},
    {2, ScoreBand::Test::AtLeast, 80},
    {3, ScoreBand::Test::AtLeast, 60},
    {4, ScoreBand::Test::AtLeast, 40},
    {5, ScoreBand::Test::AtLeast, 1},
    {6, ScoreBand::Test::EqualTo, 0},
}};

// A negative score matches no band, since band 5 needs at least 1 and band 6 exactly 0.
std::optional<ScoreBand> bandForScore(long long score)
{
    for (const ScoreBand &band : scoreBands) {
        if (band.holdsFor(score))
            return band;
    }
    return std::nullopt;
}

std::vector<ScoreRange> designedScoreRanges()
{
    std::vector<ScoreRange> ranges;
    for (std::size_t at = 0; at < scoreBands.size(); ++at) {
        const ScoreBand &band = scoreBands[at];
        // An EqualTo band covers only its threshold; an AtLeast band runs up to one below the
        // previous band's threshold, or to 100 when first. The table gives {100,100}, {80,99},
        // {60,79}, {40,59}, {1,39}, {0,0}.
        const int high = band.test == ScoreBand::Test::EqualTo ? band.threshold
                         : at == 0                             ? 100
                                                               : scoreBands[at - 1].threshold - 1;
        ranges.push_back({band.threshold, high});
    }
    return ranges;
}

std::optional<ScoreBand> bandForLabel(std::string_view text)
{
    // from_chars takes a minus but not a plus, and stops quietly at the first non-digit.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // A lone "+" leaves nothing, and "++" leaves a second sign; both select no band.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    long long score = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, score);
    // A number out of range sets an error, and trailing text leaves stop short of end, so "12a" or
    // a twenty-digit number selects no band.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return bandForScore(score);
}

} // namespace varn
