#pragma once

#include "ExamPaper.h"
#include "PaperFault.h"
#include "PaperKey.h"
#include "PaperOutline.h"
#include "ScoreBand.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace varn {

// The key of two slots is the same key: one place to compare it, for Paper's == and the tests.
inline bool operator==(const AnswerSlot &a, const AnswerSlot &b)
{
    return a.number == b.number && a.boxCount == b.boxCount &&
           a.consultedCount == b.consultedCount && a.correctChoice == b.correctChoice &&
           a.points == b.points;
}

// The bytes of one of a paper's pictures. A file's are held; a picture compiled into the program
// is found where it lies when first asked for, so that holding it brings none of it into memory.
class PictureBytes {
public:
    PictureBytes() = default;
    explicit PictureBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    // The picture at a resource path, uncompressed; none when there is none there.
    static PictureBytes compiledIn(const QString &resourcePath);

    QByteArray bytes() const;
    bool isEmpty() const { return m_resource.isEmpty() && m_bytes.isEmpty(); }
    bool operator==(const PictureBytes &other) const { return bytes() == other.bytes(); }

private:
    QByteArray m_bytes;
    QString m_resource;
};

// A paper read from a folder or a .varnpaper file (docs/paper-format.md): the key, the texts and
// the pictures, every file already read and checked, so that showing it reads nothing more (the
// built-in paper's pictures, compiled in, are read where they lie when shown).
struct Paper {
    // The newest format this program reads; format 1 is still read.
    static constexpr int format = 2;

    enum class DocumentKind { Rtf, Markdown, Html };
    struct Document {
        QString path; // inside the paper
        DocumentKind kind = DocumentKind::Html;
        QByteArray bytes; // RTF as written; Markdown and HTML in UTF-8
        bool operator==(const Document &) const = default;
    };

    struct Figure {
        QString caption;           // the tab's caption
        QString picture;           // path inside the paper
        PictureBytes pictureBytes; // PNG, JPEG or SVG
        QString picture2x;         // empty when there is none
        PictureBytes picture2xBytes;
        QString textPath;
        QString text; // the text alternative, never empty
        bool operator==(const Figure &) const = default;
    };

    struct Slot {
        // Number (1.. in paper order), boxes, consulted, correct box, points; 0 where unread.
        AnswerSlot key{};
        QString tab;     // the answer sheet's tab caption
        QString heading; // the 解説's heading, empty when not given
        QString explanation;
        std::map<int, QString> wrong; // choice -> why it is wrong
        bool operator==(const Slot &) const = default;
    };

    struct Section {
        QString title;
        std::vector<Slot> slots;
        bool operator==(const Section &) const = default;
    };

    // One band of a paper's own scores, as 合格率 shows it: from lowest up to the next band's
    // lowest (or the full score).
    struct PassLine {
        int lowest = 0;
        QString title;
        QString message;
        bool operator==(const PassLine &) const = default;
    };

    // How the exam window lays the paper out: on the pages every paper from a file takes, or on
    // the pages the built-in paper was designed with (its figures at their designed places, the
    // sheet's designed pages, the question document beside the program, its designed caption).
    enum class Layout { Flowing, Designed };

    QString id;
    QString title;
    Layout layout = Layout::Flowing;
    Document document;
    std::vector<Figure> figures;
    std::vector<Section> sections;
    // The format its paper.json says (1 or 2).
    int formatVersion = format;
    // What a format-2 paper may say of itself. The built-in paper, on its designed pages, keeps
    // its designed time, bands and average whatever these hold.
    std::optional<int> minutes;      // the time it is designed for; none when not said
    std::vector<PassLine> passLines; // highest band first; empty when it has none
    QString average;                 // the text under 得点; empty for none
    // What the reader found questionable but accepted ("warning:" lines).
    PaperFaults warnings;

    int slotCount() const;
    // The sum of every slot's points.
    int fullScore() const;
    // The bands a chart of its totals shades, highest first: the designed ones on the designed
    // pages, else its own; none when it has none.
    std::vector<ScoreRange> scoreRanges() const;
    // The time 試験時間 offers as the paper's own: none on the designed pages, which keep the
    // designed times.
    std::optional<int> offeredMinutes() const
    {
        return layout == Layout::Designed ? std::nullopt : minutes;
    }
    // Every slot's key in slot order.
    std::vector<AnswerSlot> answerSlots() const;
    // The answer key a sheet of this paper is marked against.
    AnswerKey answerKey() const;
    // The paper as its attempts and the history name it.
    PaperOutline outline() const;

    bool operator==(const Paper &) const = default;
};

// Where the built-in paper lies: its folder, compiled into the program as a read-only resource.
inline const QString builtInPaperPath = QStringLiteral(":/paper");

// Reads the paper in a folder (holding paper.json) or a .varnpaper zip file: the paper, or every
// fault found in it (never both, never neither).
std::variant<Paper, PaperFaults> readPaper(const QString &path);

// What a teacher sees at a terminal: one line naming the paper ("<title> (<id>): 5 sections, 36
// questions, 21 figures") when it can be read, then one line a warning ("warning: ..."), else one
// line a fault. ok tells which.
struct PaperCheck {
    bool ok = false;
    QStringList lines;
};
PaperCheck checkPaper(const QString &path);

// The built-in paper, read from builtInPaperPath as readPaper reads it, once, at first need, with
// its designed layout. Its pictures are left where they lie, compiled in and checked by the
// build (test_paperfile reads them as readPaper does), and read when first shown.
const std::shared_ptr<const Paper> &builtInPaper();

} // namespace varn
