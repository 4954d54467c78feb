/*
 * Flattens a paper's sections into one list of slot explanations in section-then-slot order. Each
 * entry gets the slot's heading, its explanation paragraphs and its wrong-choice notes.
 */
#include "Explanations.h"

namespace varn {

Explanations explanationsOf(const Paper &paper)
{
    Explanations read;
    read.slots.reserve(static_cast<std::size_t>(paper.slotCount()));
    for (const Paper::Section &section : paper.sections) {
        for (const Paper::Slot &slot : section.slots) {
            SlotExplanation explanation;
            explanation.slot = slot.key.number;
            // An empty heading falls back to the section title and tab, joined by a full-width
            // space.
            explanation.heading = slot.heading.isEmpty()
                                      ? QStringLiteral("%1　%2").arg(section.title, slot.tab)
                                      : slot.heading;
            // Blank lines are dropped, so "a\n\nb" yields two paragraphs.
            explanation.paragraphs = slot.explanation.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const auto &[choice, text] : slot.wrong)
                explanation.wrong.append({choice, text});
            read.slots.push_back(std::move(explanation));
        }
    }
    return read;
}

} // namespace varn
