#pragma once

#include "Paper.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace varn {

// One slot's 解説: its question's heading, why the right answer is right (one paragraph a line),
// and a sentence on each other choice of its panel.
struct SlotExplanation {
    struct WrongChoice {
        int choice = 0;
        QString text;
    };
    int slot = 0;
    QString heading;
    QStringList paragraphs;
    QList<WrongChoice> wrong;
};

// The 解説 of every slot in slot order.
struct Explanations {
    std::vector<SlotExplanation> slots;
};

// The 解説 of a paper, in slot order, as its reading checked them. A slot without a heading of
// its own is headed by its section's title and its tab.
Explanations explanationsOf(const Paper &paper);

} // namespace varn
