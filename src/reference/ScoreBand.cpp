/*
 * Picks one of six score bands, either from a number or from the score label's text, by trying the
 * table in order and taking the first band that holds.
 */
#include "ScoreBand.h"

#include <QRegularExpression>

namespace varn {

// Bands 1 and 6 need exactly 100 and exactly 0, and bands 2 to 5 are lower bounds. Order matters:
// 100 stops at band 1 before band 2 would hold.
const std::array<ScoreBand, 6> scoreBands{{
    {1, ScoreBand::Test::EqualTo, 100},
    {2, ScoreBand::Test::AtLeast, 80},
    {3, ScoreBand::Test::AtLeast, 60},
    {4, ScoreBand::Test::AtLeast, 40},
    {5, ScoreBand::Test::AtLeast, 1},
    {6, ScoreBand::Test::EqualTo, 0},
}};

std::optional<ScoreBand> bandForScore(long long score)
{
    for (const ScoreBand &band : scoreBands) {
        if (band.holdsFor(score))
            return band;
    }
    return std::nullopt;
}

std::optional<ScoreBand> bandForLabel(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern admits any number of digits, and toLongLong fails on values too large for long
    // long. Example: "85" gives band 2. "-3" parses, but no band holds for it.
    const long long score = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return bandForScore(score);
}

} // namespace varn
