#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace varn {

// One thing wrong with a paper: where it is (the file, the line of paper.json, the field) and
// what. The words are made in one place, message(), from the kind and its arguments, so that a
// window can word the same faults in its own language.
struct PaperFault {
    enum class Kind {
        // The paper as a whole
        NotFound,       // args: path
        NotAPaper,      // args: path
        NoZipReader,    // args: why the zip module does not load
        NotAZip,        // args: the zip reader's reason
        TooManyEntries, // args: limit
        EntryTooLarge,  // args: limit in MiB, the file when named in paper.json
        PaperTooLarge,  // args: limit in MiB
        LinkEntry,      // a symlink or hard link entry in a zip
        EntryEscapes,   // a zip entry whose path leaves the paper
        DuplicateEntry, // two zip entries of one name
        EncryptedEntry, //
        NoPaperJson,    // args: where one was found instead, or empty
        // paper.json
        NotJson,                // args: the parser's reason
        MissingField,           //
        WrongType,              // args: what was expected ("a string", "an integer", ...)
        UnknownField,           //
        WrongFormat,            // args: the value found, the version this program reads
        BadId,                  // args: the value
        EmptyText,              //
        EmptyList,              // args: what the list should hold
        BoxesOutOfRange,        // args: value, least, most
        NotPositive,            // args: value
        CorrectBeyondBoxes,     // args: correct, boxes
        ConsultedBeyondBoxes,   // args: consulted, boxes
        CorrectBeyondConsulted, // args: correct, consulted
        BadWrongChoice,         // args: the choice as written, boxes
        RightChoiceAsWrong,     // args: the choice
        PointsTotal,            // args: total, the total required, each section's title and points
        TooMany,                // args: how many, the most allowed, what they are ("slots")
        // Files the paper names
        BadPath,             // args: path, why
        MissingFile,         // args: path
        LinkOutside,         // args: path
        NotUtf8,             // args: path
        EmptyFile,           // args: path
        UnknownDocumentKind, // args: path
        NotRtf,              // args: path
        NotAPicture,         // args: path
        PictureTooLarge,     // args: path, width, height, the largest side allowed
        // Format 2 and warnings
        NeedsFormat2,        // a field only format 2 has, in a format-1 paper
        OutOfRange,          // args: value, least, most
        PointsTotalTooLarge, // args: total, most, then each section's title and points
        DuplicatePassLine,   // args: the lowest score written twice
        NoPassLineFromZero,  // no band starts at 0, so some scores have none
        // Warnings: the paper is read all the same (isWarning())
        LinesRunTogether,       // args: first line, last line (in the document named by file)
        Picture2xNotDouble,     // args: 2x path, width, height, 1x path, width, height
        PictureLargerThanShown, // args: path, width, height, shown width, shown height
        BoxesNeverRead,         // args: boxes, the boxes marking reads
        // Words for what a teacher writes by mistake
        OtherEncoding,      // args: path, the encoding the text looks like ("Shift_JIS")
        QuotedNumber,       // args: the number, as it is to be written
        FullWidthDigits,    // args: the digits as written, as they are to be written
        FullWidthCharacter, // args: the character as written, the one to write
        TrailingComma,      // args: the bracket after the comma, the comma's line, "end" when
                            // the comma ends its line
        JsonComment,        // args: "//" or "/* */"
    };

    Kind kind;
    QString file;  // in the paper ("paper.json", "figures/a.png"), or the paper's own path
    int line = 0;  // in the file (paper.json, or the document a warning names), 0 when none
    QString field; // "sections[0].slots[3].correct", empty when none
    QStringList args;
    // The tab caption of the slot or figure the fault lies in, as the student sees it on the
    // answer sheet or the question paper; empty when the fault is in neither, or in one whose own
    // caption is missing or unreadable.
    QString tab = {};

    // Whether the paper is read all the same: a warning, told beside the paper, not instead of it.
    bool isWarning() const;

    // What is wrong, in English, without the place: "7 is more than its 4 boxes".
    QString message() const;
    // The field as a teacher counts, from 1, with the tab after the slot or figure:
    // "section 1, slot 1 (1-問1), correct" for "sections[0].slots[0].correct".
    QString place() const;
    // The place and the message in one line:
    // "paper.json:12: section 1, slot 1 (1-問1), correct: 7 is more than its 4 boxes".
    QString text() const;

    bool operator==(const PaperFault &) const = default;
};

using PaperFaults = QList<PaperFault>;

} // namespace varn
