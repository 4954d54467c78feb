#pragma once

#include <QColor>

namespace varn {

// A colour the given share of the way from one colour to another, so that a tint or a greyed
// text is made from the palette's own colours and reads under a dark theme as under a light one.
inline QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace varn
