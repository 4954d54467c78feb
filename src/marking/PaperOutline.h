#pragma once

#include "PaperKey.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace varn {

// A paper as the attempt, its marking and the history name it, beside the key it is marked
// against: its id and title, the identity of its key, each slot's tab caption and each section's
// title and full score, in order. Made once from the paper; kept by the history, so that a paper
// no longer installed is still shown.
struct PaperOutline {
    QString id;       // as varn-geography-1: a paper's attempts are listed together
    QString title;    // as it was when the attempt was marked
    QString identity; // paperIdentity of the key
    QStringList tabs;
    QStringList sectionTitles;
    std::vector<int> sectionFullScores;

    int slotCount() const { return int(tabs.size()); }
    int sectionCount() const { return int(sectionTitles.size()); }
    // The slot's tab caption (1 to slotCount()); empty for a number that is no slot.
    QString tab(int slot) const { return tabs.value(slot - 1); }
    QString sectionTitle(int section) const { return sectionTitles.value(section - 1); }
    // The points the whole paper can give.
    int fullScore() const
    {
        int total = 0;
        for (const int full : sectionFullScores)
            total += full;
        return total;
    }
    bool operator==(const PaperOutline &) const = default;
};

// The identity of a paper: a digest of its answer key, so that the attempts at a changed paper
// are never mixed with those at an earlier one.
QString paperIdentity(const AnswerKey &key);

// The outline of a paper of the given key: its identity and full scores worked out from the key.
// Tabs or section titles that are not one a slot or a section throw std::invalid_argument, as the
// key's own faults do.
PaperOutline outlineOf(const AnswerKey &key, QString id, QString title, QStringList tabs,
                       QStringList sectionTitles);

// The designed paper's outline, made once from its constant key: for what files written before
// papers were named say of it.
const PaperOutline &designedOutline();

} // namespace varn
