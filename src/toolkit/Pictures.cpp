#include "Pictures.h"

namespace varn {

namespace {

// Ratios at or below 1 all show the 1x picture; above 2 the 2x picture is the best there is.
qreal effectiveRatio(qreal ratio)
{
    return qBound(1.0, ratio, 2.0);
}

} // namespace

QImage highDensityPicture(const QString &twiceDensityPath, qreal ratio)
{
    ratio = effectiveRatio(ratio);
    if (ratio <= 1.0)
        return {};
    QImage picture(twiceDensityPath);
    if (picture.isNull())
        return {};
    if (ratio < 2.0) {
        // Scaling down from 2x in one smooth step keeps detail that the 1x picture never had.
        // Palette pictures are scaled in 32-bit colour: Qt 6.4 crashes scaling some of them
        // smoothly as they are, and would go through 32-bit colour anyway.
        picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
        picture = picture.scaled(picture.size() * (ratio / 2.0), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QPixmap ScreenPicture::forRatio(qreal ratio)
{
    ratio = effectiveRatio(ratio);
    // m_ratio is 0 until the first load.
    if (!qFuzzyCompare(ratio, m_ratio)) {
        m_pixmap = m_load(ratio);
        m_ratio = ratio;
    }
    return m_pixmap;
}

std::shared_ptr<ScreenPicture> screenPicture(const QString &path, const QString &twiceDensityPath)
{
    return std::make_shared<ScreenPicture>([path, twiceDensityPath](qreal ratio) {
        const QImage sharp = highDensityPicture(twiceDensityPath, ratio);
        return sharp.isNull() ? QPixmap(path) : QPixmap::fromImage(sharp);
    });
}

} // namespace varn
