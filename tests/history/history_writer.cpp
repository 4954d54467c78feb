// Records attempts into a history file as fast as it can, for the tests of two copies of the
// program writing at once and of a copy killed part-way through a write.
// Usage: history_writer FILE COUNT NAME
#include "AttemptRecord.h"
#include "History.h"
#include "testing/DesignedRecord.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    varn::History history(QString::fromLocal8Bit(argv[1]));
    // A tool with nothing else to do waits for the other copy's lock, as the exam does not.
    history.setLockWait(std::chrono::seconds(10));
    const int count = QByteArray(argv[2]).toInt();
    const QString name = QString::fromLocal8Bit(argv[3]);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        varn::AttemptRecord record = varn::testing::designedRecord();
        record.key = QStringLiteral("%1-%2").arg(name).arg(i);
        record.scoredAt = QDateTime::currentDateTime();
        for (int n = 1; n <= 36; ++n) {
            varn::SlotRecord &slot = record.slots[std::size_t(n - 1)];
            slot.ticked = {1 + (i + n) % 4};
            slot.scored = (i + n) % 3 == 0;
            slot.points = slot.scored ? 2 : 0;
            record.total += slot.points;
        }
        const varn::HistoryOutcome outcome = history.record(record);
        if (!outcome) {
            std::fprintf(stderr, "%s: attempt %d not kept: %s\n", argv[3], i,
                         qPrintable(outcome.failure()->describe()));
            ++failed;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
