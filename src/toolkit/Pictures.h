#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>

namespace varn {

// Every picture comes at its natural size (1x) and, for screens of higher density, drawn again
// at twice the resolution (2x).

// The 2x picture for a screen of device pixel ratio `ratio`, with that ratio set so that it
// covers the 1x picture's logical area: as it is from a ratio of 2 up, scaled down smoothly to
// the screen's own pixels between 1 and 2. Null at a ratio of 1 or less and when there is no 2x
// picture: the caller shows its 1x picture then, exactly as on an ordinary screen.
QImage highDensityPicture(const QString &twiceDensityPath, qreal ratio);

// A picture decoded for the density of the screen it is shown on, and decoded again only when
// that density changes. Controls that show the same picture share one.
class ScreenPicture {
public:
    using Loader = std::function<QPixmap(qreal ratio)>;
    explicit ScreenPicture(Loader load) : m_load(std::move(load)) {}
    QPixmap forRatio(qreal ratio);

private:
    Loader m_load;
    qreal m_ratio = 0;
    QPixmap m_pixmap;
};

// A picture given as the bytes of a file (PNG or JPEG) at its natural size, or its 2x version
// (twice, which may be empty) on a denser screen.
std::shared_ptr<ScreenPicture> screenPicture(const QByteArray &once, const QByteArray &twice);

// A picture given as the bytes of a file (PNG, JPEG or SVG) and, when twice is not empty, of the
// same picture at twice the resolution: at its natural size, or made smaller to fit within
// `bounds` (logical pixels) keeping its shape. A denser screen is drawn from the 2x picture, or
// an SVG's own drawing, at the screen's resolution. Bytes that do not decode give a null pixmap.
std::shared_ptr<ScreenPicture> fittedPicture(const QByteArray &once, const QByteArray &twice,
                                             QSize bounds);

} // namespace varn
