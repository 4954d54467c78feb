#include "BoxCaption.h"

#include <array>

namespace varn {

namespace {

const std::array<QString, 6> circledDigits{QStringLiteral("①"), QStringLiteral("②"),
                                           QStringLiteral("③"), QStringLiteral("④"),
                                           QStringLiteral("⑤"), QStringLiteral("⑥")};

} // namespace

QString boxCaption(int index)
{
    if (index < 1 || index > static_cast<int>(circledDigits.size()))
        return {};
    return circledDigits[static_cast<std::size_t>(index - 1)];
}

} // namespace varn
