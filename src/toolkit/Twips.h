#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace varn {

// Layouts are written in twips, as the window designs give them; this is the one place they
// become logical pixels. Qt's high-DPI scaling takes it from there.
inline constexpr double twipsPerPixel = 15.0;

constexpr int twips(int t)
{
    return static_cast<int>(t >= 0 ? t / twipsPerPixel + 0.5 : t / twipsPerPixel - 0.5);
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

constexpr QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

} // namespace varn
