/*
 * Works out a paper's outline from its key: an identity digested from every slot's columns, and
 * each section's full score, set beside captions and titles the caller gives. designedOutline
 * builds the built-in paper's outline once from builtInKey, with its fixed tab captions and one
 * 第n問 title per section.
 */
#include "PaperOutline.h"

#include <QCryptographicHash>
#include <stdexcept>

namespace varn {

using namespace Qt::StringLiterals;

QString paperIdentity(const AnswerKey &key)
{
    // Every column of the key: a change to any answer, box or point makes another paper. Stored
    // files name their paper by it, so its text never changes.
    QByteArray text;
    // Each slot adds its five columns as comma-separated decimals ended by ';'; number 7 with 5
    // boxes, 4 read, box 2 correct and 3 points gives "7,5,4,2,3;". Sections do not enter the
    // text, so regrouping slots alone keeps the identity.
    for (const AnswerSlot &slot : key.slots()) {
        text += QByteArray::number(slot.number) + ',' + QByteArray::number(slot.boxCount) + ',' +
                QByteArray::number(slot.consultedCount) + ',' +
                QByteArray::number(slot.correctChoice) + ',' + QByteArray::number(slot.points) +
                ';';
    }
    // The first 16 hex digits of the SHA-256 digest, that is 64 of its 256 bits.
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16));
}

PaperOutline outlineOf(const AnswerKey &key, QString id, QString title, QStringList tabs,
                       QStringList sectionTitles)
{
    // Checked before the outline is built, so a mismatched call throws without making a partial
    // outline.
    if (tabs.size() != key.slotCount() || sectionTitles.size() != key.sectionCount())
        throw std::invalid_argument(std::to_string(tabs.size()) + " tabs and " +
                                    std::to_string(sectionTitles.size()) + " section titles for " +
                                    std::to_string(key.slotCount()) + " slots and " +
                                    std::to_string(key.sectionCount()) + " sections");
    PaperOutline outline{std::move(id),   std::move(title),         paperIdentity(key),
                         std::move(tabs), std::move(sectionTitles), {}};
    // One full score per key section, in section order, so sectionFullScores lines up with
    // sectionTitles.
    for (const KeySection &section : key.sections())
        outline.sectionFullScores.push_back(key.sectionFullScore(section.number));
    return outline;
}

const PaperOutline &designedOutline()
{
    static const PaperOutline outline = [] {
        // clang-format off
        const QStringList tabs{
            u"1-問1"_s, u"1-問2"_s, u"1-問3"_s, u"1-問4"_s, u"1-問5"_s, u"1-問6"_s, u"1-問7"_s,
            u"2-問1"_s, u"2-問2"_s, u"2-問3"_s, u"2-問4"_s, u"2-問5"_s, u"2-問6"_s, u"2-問7"_s,
            u"3-問1-15"_s, u"3-問1-16"_s, u"3-問2"_s, u"3-問3"_s, u"3-問4"_s, u"3-問5"_s, u"3-問6"_s,
            u"4-問1-22"_s, u"4-問1-23"_s, u"4-問2"_s, u"4-問3"_s, u"4-問4"_s, u"4-問5"_s, u"4-問6"_s,
            u"5-問1"_s, u"5-問2-30"_s, u"5-問2-31"_s, u"5-問3"_s, u"5-問4"_s, u"5-問5"_s, u"5-問6"_s,
            u"5-問7"_s,
        };
        // clang-format on
        QStringList titles;
        // Titles run 第1問, 第2問 …, one for each section of the built-in key.
        for (const KeySection &section : builtInKey().sections())
            titles << u"第%1問"_s.arg(section.number);
        return outlineOf(builtInKey(), u"varn-geography-1"_s, u"地理 模擬試験"_s, tabs, titles);
    }();
    return outline;
}

} // namespace varn
