#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace varn {

class Label;

// The look the windows share: the two gothics the windows were designed in, and how their
// labels, backgrounds and placement are made.

inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック");

// A design font: family, size in points, and bold (weight 700) or regular (400).
QFont designFont(const QString &family, double points, bool bold = false);

// The widget paints its whole area in the colour.
void fillBackground(QWidget *widget, const QColor &colour);

// A one-line label that takes no focus, in bold gothic, opaque when it has a background colour.
Label *makeLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
                 double points, Qt::Alignment alignment, const QColor &background = QColor());

// Places a window so that its client area is centred on the area; on its screen when the area
// is empty.
void centreOn(QWidget *window, const QRect &area = QRect());

} // namespace varn
