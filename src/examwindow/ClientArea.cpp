// The exam window's client area: its background picture and the moment it is first painted.
#include "ClientArea.h"

#include "Look.h"
#include "Pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <future>

namespace varn {

namespace {

// On a denser screen the background is its 2x version, decoded instead of the 1x one. Both are
// 256-colour pictures and are kept as such, a quarter of the memory of 32-bit colour: Qt's
// reader hands the GIF over in 32-bit colour, and a GIF's colours always fit a palette exactly.
// A 2x picture scaled smoothly for a ratio between 1 and 2 has more colours and stays as it is.
QImage backgroundPicture(qreal ratio)
{
    QImage sharp = highDensityPicture(QStringLiteral(":/background@2x.png"), ratio);
    if (!sharp.isNull())
        return sharp;
    return QImage(QStringLiteral(":/background.gif"))
        .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// The client area: the background picture once at the top-left, button face elsewhere. The
// picture is decoded on another thread while the window is being built, and the question text
// is laid out only once the window has first been painted, so that the window shows promptly.
// The picture is kept as decoded (a 256-colour palette image takes a quarter of the memory of
// a 32-bit one) and only the part a paint exposes is turned into screen colours.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget *parent, std::function<void()> afterFirstPaint)
        : QWidget(parent), m_ratio(devicePixelRatioF()),
          m_decoding(std::async(std::launch::async,
                                [ratio = m_ratio] { return backgroundPicture(ratio); })),
          m_afterFirstPaint(std::move(afterFirstPaint))
    {
        fillBackground(this, palette().color(QPalette::Button));
    }
    ~ClientArea() override
    {
        if (m_decoding.valid())
            m_decoding.wait();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_decoding.valid())
            m_background = m_decoding.get();
        // The window moved to a screen of another density.
        if (!qFuzzyCompare(devicePixelRatioF(), m_ratio)) {
            m_ratio = devicePixelRatioF();
            m_background = backgroundPicture(m_ratio);
        }
        const qreal ratio = m_background.devicePixelRatio();
        const QRect exposed =
            event->rect() & QRect(QPoint(0, 0), m_background.deviceIndependentSize().toSize());
        if (!exposed.isEmpty()) {
            // Drawn straight from the decoded picture: a copy of the exposed part would cost a
            // fresh buffer on every paint.
            QPainter painter(this);
            painter.drawImage(
                QRectF(exposed), m_background,
                QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
        }
        if (m_afterFirstPaint) {
            QTimer::singleShot(0, this, std::exchange(m_afterFirstPaint, {}));
        }
    }

private:
    qreal m_ratio;
    std::future<QImage> m_decoding;
    QImage m_background;
    std::function<void()> m_afterFirstPaint;
};

} // namespace

QWidget *createClientArea(QWidget *parent, std::function<void()> afterFirstPaint)
{
    return new ClientArea(parent, std::move(afterFirstPaint));
}

} // namespace varn
