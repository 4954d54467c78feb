/*
 * Keeps one process-wide announce function in a function-local static and forwards each message to
 * it, dropping messages while none is set.
 */
#include "Announcement.h"

namespace varn {

namespace {

AnnounceFunction &teller()
{
    static AnnounceFunction tell = nullptr;
    return tell;
}

} // namespace

void setAnnounceFunction(AnnounceFunction tell)
{
    teller() = tell;
}

void announce(QWidget *widget, const QString &message)
{
    if (AnnounceFunction tell = teller())
        tell(widget, message);
}

} // namespace varn
