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
    std::vector<SlotRate> rates;
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        SlotRate rate{n, 0, 0};
        for (const AttemptRecord &record : records) {
            ++rate.attempts;
            if (record.slots[static_cast<std::size_t>(n - 1)].scored)
                ++rate.right;
        }
        rates.push_back(rate);
    }
    sortWeakestFirst(rates);
    return rates;
}

} // namespace varn
