#include "Pictures.h"

#include <QBuffer>
#include <QImageReader>

namespace varn {

namespace {

// Ratios at or below 1 all show the 1x picture; above 2 the 2x picture is the best there is.
qreal effectiveRatio(qreal ratio)
{
    return qBound(1.0, ratio, 2.0);
}

// The 2x picture drawn for the ratio (already between 1 and 2): scaled down below 2.
QImage forDensity(QImage picture, qreal ratio)
{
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

} // namespace

QImage highDensityPicture(const QString &twiceDensityPath, qreal ratio)
{
    ratio = effectiveRatio(ratio);
    if (ratio <= 1.0)
        return {};
    return forDensity(QImage(twiceDensityPath), ratio);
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

std::shared_ptr<ScreenPicture> screenPicture(const QByteArray &once, const QByteArray &twice)
{
    return std::make_shared<ScreenPicture>([once, twice](qreal ratio) {
        ratio = effectiveRatio(ratio);
        if (ratio > 1.0 && !twice.isEmpty()) {
            const QImage sharp = forDensity(QImage::fromData(twice), ratio);
            if (!sharp.isNull())
                return QPixmap::fromImage(sharp);
        }
        QPixmap natural;
        natural.loadFromData(once);
        return natural;
    });
}

std::shared_ptr<ScreenPicture> fittedPicture(const QByteArray &once, const QByteArray &twice,
                                             QSize bounds)
{
    return std::make_shared<ScreenPicture>([once, twice, bounds](qreal ratio) {
        QBuffer onceBuffer;
        onceBuffer.setData(once);
        QImageReader natural(&onceBuffer);
        const QSize size = natural.size();
        if (!size.isValid())
            return QPixmap();
        const QSize logical = size.width() > bounds.width() || size.height() > bounds.height()
                                  ? size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                                  : size;
        const QSize device = (QSizeF(logical) * ratio).toSize();

        // The 2x picture, when there is one, holds the detail a denser screen can show; an SVG
        // draws itself at any size.
        const bool useTwice = ratio > 1.0 && !twice.isEmpty();
        QBuffer sourceBuffer;
        sourceBuffer.setData(useTwice ? twice : once);
        QImageReader source(&sourceBuffer);
        if (source.size() != device)
            source.setScaledSize(device);
        QImage image = source.read();
        if (image.isNull())
            return QPixmap();
        image.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(image);
    });
}

} // namespace varn
