#include "ScoreText.h"

namespace varn {

QString scoreText(int total, int fullScore)
{
    return fullScore == 100 || fullScore <= 0 ? QString::number(total)
                                              : QStringLiteral("%1／%2").arg(total).arg(fullScore);
}

} // namespace varn
