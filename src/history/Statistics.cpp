#include "Statistics.h"

#include <algorithm>

namespace varn {

void sortWeakestFirst(std::vector<SlotRate> &rates)
{
    // Compared as fractions, so that equal rates over different counts tie exactly.
    std::stable_sort(rates.begin(), rates.end(), [](const SlotRate &a, const SlotRate &b) {
        const qint64 left = qint64(a.right) * std::max(b.attempts, 1);
        const qint64 right = qint64(b.right) * std::max(a.attempts, 1);
        return left != right ? left < right : a.slot < b.slot;
    });
}

std::vector<SlotRate> slotRates(const std::vector<AttemptRecord> &records)
{
    // The slots of the records' paper: none without a record.
    std::size_t slotCount = 0;
    for (const AttemptRecord &record : records)
        slotCount = std::max(slotCount, record.slots.size());
    std::vector<SlotRate> rates;
    for (std::size_t at = 0; at < slotCount; ++at) {
        SlotRate rate{static_cast<int>(at) + 1, 0, 0};
        for (const AttemptRecord &record : records) {
            if (at >= record.slots.size() || !isFull(record))
                continue;
            ++rate.attempts;
            if (record.slots[at].scored)
                ++rate.right;
            if (record.slots[at].unsure)
                ++rate.unsure;
        }
        rates.push_back(rate);
    }
    sortWeakestFirst(rates);
    return rates;
}

} // namespace varn
