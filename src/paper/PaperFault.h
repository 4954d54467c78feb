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
        PointsTotal,            // args: total, the total required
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
    };

    Kind kind;
    QString file;  // in the paper ("paper.json", "figures/a.png"), or the paper's own path
    int line = 0;  // in paper.json, 0 when none
    QString field; // "sections[0].slots[3].correct", empty when none
    QStringList args;
    // The tab caption of the slot the fault lies in, as the student sees the slot; empty when the
    // fault is in no slot, or in one whose own tab is missing or unreadable.
    QString tab = {};

    // What is wrong, in English, without the place: "7 is more than its 4 boxes".
    QString message() const;
    // The place and the message in one line:
    // "paper.json:12: sections[0].slots[0].correct (1-問1): 7 is more than its 4 boxes".
    QString text() const;

    bool operator==(const PaperFault &) const = default;
};

using PaperFaults = QList<PaperFault>;

} // namespace varn
