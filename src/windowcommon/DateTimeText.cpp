#include "DateTimeText.h"

namespace varn {

QString dateTimeText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace varn
