#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "ScoreBand.h"

#include <vector>

namespace varn {

// A line chart of values over the attempts, oldest to newest, on a scale from 0 to its full
// value; the values are also its accessible description. The large chart, of the totals, shades
// the paper's pass-line bands behind the line.
class ProgressChart : public QWidget {
    Q_OBJECT
public:
    // How many of the latest values the chart tells in its description; the table has them all.
    static constexpr int toldValues = 30;

    ProgressChart(const QString &name, int fullScale, bool large, QWidget *parent = nullptr);
    // The scale's full value, and the bands shaded behind the line, highest first.
    void setScale(int fullScale, std::vector<ScoreRange> bands);
    const std::vector<ScoreRange> &bands() const { return m_ranges; }
    int fullScale() const { return m_full; }
    // The values oldest first, and the texts the latest of them are told by (up to toldValues).
    void setValues(const QList<int> &values, const QStringList &labels);
    const QList<int> &values() const { return m_values; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_full;
    bool m_large; // a chart of its own, with room for bands
    std::vector<ScoreRange> m_ranges;
    QList<int> m_values;
};

} // namespace varn
