#pragma once

#include "Paper.h"

#include <QByteArray>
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

// The 解説 of every slot in slot order, or, when they could not be read, why not.
struct Explanations {
    std::vector<SlotExplanation> slots;
    QString error;
};

// Reads the 解説 from the bytes of content/kaisetsu.json. Anything short of an entry for each of
// the 36 slots, in order and of the expected shape, is an error and gives no entries at all.
Explanations readExplanations(const QByteArray &json);

// The 解説 of a paper read from a file, in slot order. A slot without a heading of its own is
// headed by its section's title and its tab.
Explanations explanationsOf(const Paper &paper);

// The 解説 stored with the program.
inline const QString explanationsResource = QStringLiteral(":/kaisetsu.json");
// Reads the 解説 from a file. A file that cannot be read, or does not hold them, gives the reason
// as the error, also logged as a warning: the window only says they could not be read.
Explanations loadExplanations(const QString &path = explanationsResource);

} // namespace varn
