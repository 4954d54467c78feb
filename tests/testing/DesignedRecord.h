#pragma once

// An empty record of an attempt at the designed paper: its outline, a slot record for each of its
// slots and a score for each of its sections, to be filled in.

#include "AttemptRecord.h"

namespace varn::testing {

inline AttemptRecord designedRecord()
{
    AttemptRecord record;
    record.paper = designedOutline();
    record.slots.assign(std::size_t(record.paper.slotCount()), SlotRecord{});
    record.sections.assign(std::size_t(record.paper.sectionCount()), 0);
    return record;
}

} // namespace varn::testing
