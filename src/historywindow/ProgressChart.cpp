/*
 * Draws one line chart of values over the attempts on a scale from 0 to a full value, and keeps an
 * accessible description of the latest values so that a screen reader can read them. setScale and
 * setValues only store the scale, bands and values, rewrite the description and ask for a repaint.
 * paintEvent does all the drawing: it sets the margins from the font, shades the bands on a large
 * chart, then draws the scale, the line, the points while there is room, a small chart's name line
 * and the focus frame.
 */
#include "ProgressChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace varn {

namespace {

// Gives a band's scores as one number when both ends meet, else as a span: {70,70} gives "70" and
// {60,69} gives "60–69". The same text sizes the right margin.
QString rangeText(ScoreRange range)
{
    return range.low == range.high ? QString::number(range.low)
                                   : QStringLiteral("%1–%2").arg(range.low).arg(range.high);
}

} // namespace

// The scale is kept at least 1, so yOf never divides by zero; a full scale of 0 or below becomes
// 1.
ProgressChart::ProgressChart(const QString &name, int fullScale, bool large, QWidget *parent)
    : QWidget(parent), m_name(name), m_full(std::max(1, fullScale)), m_large(large)
{
    setAccessibleName(name);
    // Reached by Tab, so that a screen reader reads its values.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(large ? 160 : 72);
    setSizePolicy(QSizePolicy::Expanding, large ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    // Empty values, so the description already says there are no records before the first reading.
    setValues({}, {});
}

void ProgressChart::setScale(int fullScale, std::vector<ScoreRange> bands)
{
    // The same floor of 1 as in the constructor.
    m_full = std::max(1, fullScale);
    m_ranges = std::move(bands);
    update();
}

QSize ProgressChart::sizeHint() const
{
    return m_large ? QSize(420, 220) : QSize(150, 80);
}

void ProgressChart::setValues(const QList<int> &values, const QStringList &labels)
{
    m_values = values;
    if (values.isEmpty()) {
        setAccessibleDescription(QStringLiteral("記録はありません"));
    } else {
        // The first value told: with 45 values and toldValues 30, first is 15 and values 15 to 44
        // are told.
        const qsizetype first = std::max<qsizetype>(0, values.size() - toldValues);
        // The labels belong to the latest values.
        const qsizetype offset = values.size() - labels.size();
        QStringList told;
        for (qsizetype i = first; i < values.size(); ++i) {
            // With 45 values and 30 labels the offset is 15, so value 15 takes label 0; a value
            // before the offset has no label, and trimmed drops the space it leaves.
            const QString label = i >= offset ? labels.at(i - offset) : QString();
            told << QStringLiteral("%1 %2点").arg(label).arg(values.at(i)).trimmed();
        }
        QString text =
            QStringLiteral("%1回、古い順に ").arg(values.size()) + told.join(QStringLiteral("、"));
        // When older values are left out, the text names both counts, all and told, in place of
        // the plain count.
        if (first > 0)
            text = QStringLiteral("%1回のうち最近の%2回: ").arg(values.size()).arg(toldValues) +
                   told.join(QStringLiteral("、"));
        setAccessibleDescription(text);
    }
    update();
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // The left margin fits the widest scale label, the full value, plus 8 pixels.
    const qreal left = metrics.horizontalAdvance(QString::number(m_full)) + 8;
    qreal right = 6;
    for (const ScoreRange &range : m_ranges)
        right = std::max<qreal>(right, metrics.horizontalAdvance(rangeText(range)) + 10);
    // A small chart names itself, with its latest value, on a line above the plot.
    const qreal top = m_large ? line / 2.0 + 2 : line + 2;
    // Half a line stays free below the plot, so the 0 label, centred on the bottom edge, is not
    // cut off.
    const QRectF plot = QRectF(rect()).adjusted(left, top, -right, -(line / 2.0 + 2));
    // Maps a score to a height: with a full scale of 100 and a plot 200 pixels high, 75 lies 150
    // pixels above the bottom.
    const auto yOf = [&](qreal value) { return plot.bottom() - plot.height() * value / m_full; };

    painter.fillRect(plot, pal.color(QPalette::Base));
    if (m_large) {
        // The pass-line bands, the highest the most strongly shaded, each named by its scores.
        QColor shade = pal.color(QPalette::Highlight);
        // Spreads the alpha from 96 for the first band to 14 for the last: with 3 bands, steps is
        // 2 and the alphas are 96, 55 and 14; a single band gets 96.
        const int steps = std::max<int>(1, int(m_ranges.size()) - 1);
        for (std::size_t at = 0; at < m_ranges.size(); ++at) {
            const auto [low, high] = m_ranges[at];
            // Each band reaches half a point past its ends, so a band of one score, 70–70, still
            // has height; the clamps keep it inside the scale.
            const qreal top = yOf(std::min<qreal>(high + 0.5, m_full));
            const qreal bottom = yOf(std::max<qreal>(low - 0.5, 0));
            shade.setAlpha(96 - int(at) * (96 - 14) / steps);
            painter.fillRect(QRectF(plot.left(), top, plot.width(), bottom - top), shade);
            painter.setPen(pal.color(QPalette::Text));
            const qreal middle = (top + bottom) / 2;
            painter.drawText(QRectF(plot.right() + 4, middle - line / 2.0, right - 4, line),
                             Qt::AlignLeft | Qt::AlignVCenter, rangeText(m_ranges[at]));
        }
    }
    // The scale: its ends and its middle.
    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    painter.drawRect(plot);
    painter.setPen(pal.color(QPalette::Text));
    // 0, half and full; the half uses integer division, so a full scale of 45 labels 22.
    for (const int value : {0, m_full / 2, m_full}) {
        painter.drawText(QRectF(0, yOf(value) - line / 2.0, left - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    if (m_values.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("記録なし"));
    } else {
        const qsizetype n = m_values.size();
        // The points spread evenly across the plot; a single value sits in the middle.
        const auto xOf = [&](qsizetype i) {
            return n == 1 ? plot.center().x() : plot.left() + plot.width() * qreal(i) / (n - 1);
        };
        QPainterPath path;
        for (qsizetype i = 0; i < n; ++i) {
            // Values outside the scale are drawn at its edges.
            const QPointF point(xOf(i), yOf(std::clamp(m_values.at(i), 0, m_full)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        const QColor ink = pal.color(QPalette::WindowText);
        // Smoothing only while the points stand apart: a line through a thousand attempts is a
        // column of pixels each, and smoothing it costs most of the window's drawing.
        const qreal apart = n > 1 ? plot.width() / qreal(n - 1) : plot.width();
        // On a plot 300 pixels wide the points are at least 3 pixels apart up to 101 values; from
        // 102 values on, the line is drawn without smoothing.
        painter.setRenderHint(QPainter::Antialiasing, apart >= 3);
        painter.setPen(QPen(ink, m_large ? 2 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Points while there is room to tell them apart.
        if (apart >= 6) {
            painter.setBrush(ink);
            const qreal r = m_large ? 3 : 2;
            for (qsizetype i = 0; i < n; ++i)
                painter.drawEllipse(QPointF(xOf(i), yOf(std::clamp(m_values.at(i), 0, m_full))), r,
                                    r);
        }
    }
    // The top line that top reserved for a small chart holds its name and latest value.
    if (!m_large) {
        painter.setPen(pal.color(QPalette::Text));
        const QString latest =
            m_values.isEmpty() ? m_name : QStringLiteral("%1 %2").arg(m_name).arg(m_values.last());
        painter.drawText(QRectF(plot.left(), 0, plot.width(), line), Qt::AlignLeft | Qt::AlignTop,
                         latest);
    }
    // The chart takes Tab focus, and this frame is the only sign that it has it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = pal.color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace varn
