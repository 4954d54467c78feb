/*
 * Turns a PaperFault into English. message() words what is wrong from the kind and its arguments
 * alone. place() rewrites the field path so that list elements count from 1, with the tab caption
 * after the slot or figure. text() joins the file, the line, the place and the message into one
 * line. isWarning() picks out the kinds a paper is read despite. The helpers in the unnamed
 * namespace serve message() and place() only, and the one piece of shared state is place()'s
 * static pattern.
 */
#include "PaperFault.h"

#include <QRegularExpression>

namespace varn {

namespace {

// A list's element in the teacher's words: "slot", for "slots[0]".
QString elementWord(const QString &list)
{
    if (list == QLatin1String("sections"))
        return QStringLiteral("section");
    if (list == QLatin1String("slots"))
        return QStringLiteral("slot");
    if (list == QLatin1String("figures"))
        return QStringLiteral("figure");
    if (list == QLatin1String("passLines"))
        return QStringLiteral("pass line");
    // Any list not named above falls through to its own name plus " item", so "choices" becomes
    // "choices item".
    return list + QStringLiteral(" item");
}

// " (第1問 22, 第2問 20)": each section's points, from the args after the totals; a section whose
// title could not be read is named by its place.
QString sectionPoints(const QStringList &args, qsizetype from)
{
    QStringList parts;
    // Arguments from `from` on are read as title/points pairs, and a trailing title without points
    // is dropped because the loop needs i + 1. For example, args {"40", "100", "第1問", "22", "",
    // "20"} with from 2 give "第1問 22" and then, for i = 4, (4 - 2) / 2 + 1 = 2, so "section 2 20".
    for (qsizetype i = from; i + 1 < args.size(); i += 2) {
        const QString title =
            args[i].isEmpty() ? QStringLiteral("section %1").arg((i - from) / 2 + 1) : args[i];
        parts << title + QLatin1Char(' ') + args[i + 1];
    }
    // With no pairs the message gets no parentheses at all, not an empty "()".
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

// The boxes from one past the last read to the last, as the sheet captions them: "⑤⑥".
QString unreadBoxes(const QString &boxes, const QString &read)
{
    QString captions;
    // The circled digits run from U+2460 (①) to ⑳, so the walk stops at box 20 whatever the count
    // says. A string that is not a number reads as 0. With boxes "6" and read "4" this gives ⑤⑥,
    // and with read equal to boxes it gives nothing.
    for (int box = read.toInt() + 1; box <= boxes.toInt() && box <= 20; ++box)
        captions += QChar(0x2460 + box - 1);
    return captions;
}

} // namespace

bool PaperFault::isWarning() const
{
    // Only these four kinds are warnings, and every other kind, including one added later without
    // a case here, counts as a fault that stops the paper.
    switch (kind) {
    case Kind::LinesRunTogether:
    case Kind::Picture2xNotDouble:
    case Kind::PictureLargerThanShown:
    case Kind::BoxesNeverRead:
        return true;
    default:
        return false;
    }
}

QString PaperFault::message() const
{
    // QList::value gives an empty string for an index past the end, so a fault built with too few
    // arguments words its blanks as empty rather than reading out of range.
    const auto arg = [this](qsizetype i) { return args.value(i); };
    switch (kind) {
    case Kind::NotFound:
        return QStringLiteral("there is no such file or folder");
    case Kind::NotAPaper:
        return QStringLiteral("not a paper: give the folder that holds paper.json, or a "
                              ".varnpaper file");
    case Kind::NoZipReader:
        return QStringLiteral("cannot read zip papers: the zip module does not load (%1)")
            .arg(arg(0));
    case Kind::NotAZip:
        return QStringLiteral("not a readable zip file (%1)").arg(arg(0));
    case Kind::TooManyEntries:
        return QStringLiteral("more than %1 files").arg(arg(0));
    case Kind::EntryTooLarge:
        // The second argument names the file when paper.json named it; without it the limit
        // applies to an unnamed entry.
        if (!arg(1).isEmpty())
            return QStringLiteral("%1 is more than %2 MiB").arg(arg(1), arg(0));
        return QStringLiteral("more than %1 MiB unpacked").arg(arg(0));
    case Kind::PaperTooLarge:
        return QStringLiteral("more than %1 MiB unpacked in all").arg(arg(0));
    case Kind::LinkEntry:
        return QStringLiteral("a link or special file in the zip: only plain files are read");
    case Kind::EntryEscapes:
        return QStringLiteral("a path in the zip that leads out of the paper");
    case Kind::DuplicateEntry:
        return QStringLiteral("two files of this name in the zip");
    case Kind::EncryptedEntry:
        return QStringLiteral("encrypted: a paper's files are not");
    case Kind::NoPaperJson:
        // The argument names where a paper.json was found deeper down, which is what zipping the
        // folder rather than its contents produces.
        if (!arg(0).isEmpty())
            return QStringLiteral("no paper.json at the top of the paper (there is %1: zip the "
                                  "folder's contents, not the folder)")
                .arg(arg(0));
        return QStringLiteral("no paper.json at the top of the paper");
    case Kind::NotJson:
        return QStringLiteral("not valid JSON: %1").arg(arg(0));
    case Kind::MissingField:
        return QStringLiteral("missing");
    case Kind::WrongType:
        return QStringLiteral("must be %1").arg(arg(0));
    case Kind::UnknownField:
        return QStringLiteral("not a field of a paper (misspelt?)");
    case Kind::WrongFormat:
        return QStringLiteral("format %1 is not one this program reads (it reads 1 to %2)")
            .arg(arg(0), arg(1));
    case Kind::BadId:
        return QStringLiteral("\"%1\" is not an id: lower-case letters, digits and '-' only")
            .arg(arg(0));
    case Kind::EmptyText:
        return QStringLiteral("must not be empty");
    case Kind::EmptyList:
        return QStringLiteral("must hold at least one %1").arg(arg(0));
    case Kind::BoxesOutOfRange:
        return QStringLiteral("%1 boxes: a slot has %2 to %3").arg(arg(0), arg(1), arg(2));
    case Kind::NotPositive:
        return QStringLiteral("%1 is not 1 or more").arg(arg(0));
    case Kind::CorrectBeyondBoxes:
    case Kind::ConsultedBeyondBoxes:
        return QStringLiteral("%1 is more than its %2 boxes").arg(arg(0), arg(1));
    case Kind::CorrectBeyondConsulted:
        return QStringLiteral("%1 is more than the %2 boxes marking reads (consulted)")
            .arg(arg(0), arg(1));
    case Kind::BadWrongChoice:
        return QStringLiteral("\"%1\" is not a choice: the choices are 1 to %2")
            .arg(arg(0), arg(1));
    case Kind::RightChoiceAsWrong:
        return QStringLiteral("choice %1 is the right one, not a wrong one").arg(arg(0));
    case Kind::TooMany:
        // QString::arg fills %1, %2 and %3 in order whatever their order in the text, so args
        // {"40", "36", "slots"} read "40 slots, more than the 36 a paper may have".
        return QStringLiteral("%1 %3, more than the %2 a paper may have")
            .arg(arg(0), arg(1), arg(2));
    case Kind::PointsTotal:
        // Arguments 0 and 1 are the totals, so the section pairs start at index 2.
        return QStringLiteral("the points add up to %1, not %2").arg(arg(0), arg(1)) +
               sectionPoints(args, 2);
    case Kind::BadPath:
        return QStringLiteral("%1: a path in the paper must be relative and stay inside it (this "
                              "one is %2)")
            .arg(arg(0), arg(1));
    case Kind::MissingFile:
        return QStringLiteral("%1 is not in the paper").arg(arg(0));
    case Kind::LinkOutside:
        return QStringLiteral("%1 is a link to a file outside the paper").arg(arg(0));
    case Kind::NotUtf8:
        return QStringLiteral("%1 is not UTF-8 text").arg(arg(0));
    case Kind::EmptyFile:
        return QStringLiteral("%1 is empty").arg(arg(0));
    case Kind::UnknownDocumentKind:
        return QStringLiteral("%1: a document is .rtf, .md or .html").arg(arg(0));
    case Kind::NotRtf:
        return QStringLiteral("%1 is not RTF (it does not begin with {\\rtf)").arg(arg(0));
    case Kind::NotAPicture:
        return QStringLiteral("%1 is not a PNG, JPEG or SVG picture").arg(arg(0));
    case Kind::PictureTooLarge:
        return QStringLiteral("%1 is %2×%3 pixels: at most %4 each way")
            .arg(arg(0), arg(1), arg(2), arg(3));
    // Format 2 and warnings
    case Kind::NeedsFormat2:
        return QStringLiteral("a field of format 2: write \"format\": 2 to use it");
    case Kind::OutOfRange:
        return QStringLiteral("%1 is not from %2 to %3").arg(arg(0), arg(1), arg(2));
    case Kind::PointsTotalTooLarge:
        return QStringLiteral("the points add up to %1, more than the %2 a paper may have")
                   .arg(arg(0), arg(1)) +
               sectionPoints(args, 2);
    case Kind::DuplicatePassLine:
        return QStringLiteral("two bands start at %1: each band starts at a score of its own")
            .arg(arg(0));
    case Kind::NoPassLineFromZero:
        return QStringLiteral("no band starts at 0: the lowest band must start at 0, so that "
                              "every score has a band");
    case Kind::LinesRunTogether:
        return QStringLiteral("lines %1 to %2 will be shown run together as one paragraph "
                              "(Markdown joins lines that follow each other): put a blank line "
                              "between them, end each with two spaces or a backslash, or make "
                              "them a list")
            .arg(arg(0), arg(1));
    case Kind::Picture2xNotDouble:
        return QStringLiteral("%1 is %2×%3 pixels, not twice %4 (%5×%6)")
            .arg(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
    case Kind::PictureLargerThanShown:
        return QStringLiteral("%1 is %2×%3 pixels, but it is shown at %4×%5 (at twice the "
                              "resolution, with picture2x, %6×%7): make it smaller")
            .arg(arg(0), arg(1), arg(2), arg(3), arg(4), QString::number(2 * arg(3).toInt()),
                 QString::number(2 * arg(4).toInt()));
    case Kind::BoxesNeverRead:
        return QStringLiteral("%1 boxes, but marking reads boxes 1 to %2 (format 1 reads the "
                              "greater of 4 and correct when consulted is not given): a tick in "
                              "%3 is never read; write \"consulted\": %1, or fewer boxes")
            .arg(arg(0), arg(1), unreadBoxes(arg(0), arg(1)));
    // Words for what a teacher writes by mistake
    case Kind::OtherEncoding:
        return QStringLiteral("%1 is not UTF-8 (it looks like %2): save it as UTF-8")
            .arg(arg(0), arg(1));
    case Kind::QuotedNumber:
        // Only the last dot-separated part of the field is named, so "sections[0].slots[3].points"
        // is worded as "points".
        return QStringLiteral("%1 is written in quotes: write %2 without the quotes")
            .arg(field.section(QLatin1Char('.'), -1), arg(0));
    case Kind::FullWidthDigits:
        return QStringLiteral("full-width %1 %2: write %3")
            .arg(arg(0).size() > 1 ? QStringLiteral("digits") : QStringLiteral("digit"), arg(0),
                 arg(1));
    case Kind::FullWidthCharacter:
        // The ideographic space and a look-alike of the JSON quote get wordings of their own. Any
        // other full-width character falls to the general one below.
        if (arg(0) == QStringLiteral("\u3000"))
            return QStringLiteral("a full-width space outside quotes: write a plain space");
        if (arg(1) == QLatin1String("\""))
            return QStringLiteral("%1 is not a JSON quote: write \"").arg(arg(0));
        return QStringLiteral("full-width %1 outside quotes: write %2").arg(arg(0), arg(1));
    case Kind::TrailingComma:
        // "end" as the third argument means the comma closes its line; otherwise it sits before
        // the bracket on the same line.
        if (arg(2) == QLatin1String("end"))
            return QStringLiteral("a comma before %1 (remove the comma at the end of line %2)")
                .arg(arg(0), arg(1));
        return QStringLiteral("a comma before %1 (remove the comma before %1 on line %2)")
            .arg(arg(0), arg(1));
    case Kind::JsonComment:
        return QStringLiteral("JSON has no comments: remove the %1 comment").arg(arg(0));
    }
    // Reached only for a value outside the listed kinds, which gets an empty message.
    return {};
}

QString PaperFault::place() const
{
    // The lists a teacher counts from 1 lead the path; what follows is named as written.
    static const QRegularExpression element(QStringLiteral(R"(^([^.\[]+)\[(\d+)\](?:\.|$))"));
    QStringList words;
    qsizetype at = 0;
    for (;;) {
        // The pattern is anchored at the start of the remainder, so the loop stops at the first
        // piece that is not a list element. A plain field such as "minutes" is never rewritten.
        const QRegularExpressionMatch match = element.match(field.mid(at));
        if (!match.hasMatch())
            break;
        words << elementWord(match.captured(1)) + QLatin1Char(' ') +
                     QString::number(match.captured(2).toLongLong() + 1);
        at += match.capturedLength();
    }
    if (!tab.isEmpty()) {
        // With no list element in the field, an empty word is made for the tab to join. trimmed()
        // later drops the leading space, giving "(1-問1)" or "(1-問1), minutes".
        if (words.isEmpty())
            words << QString();
        words.last() += QStringLiteral(" (%1)").arg(tab);
    }
    // Whatever follows the list elements is kept exactly as written, so "title" stays "title".
    if (at < field.size())
        words << field.mid(at);
    return words.join(QStringLiteral(", ")).trimmed();
}

QString PaperFault::text() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    // A fault with no field and no tab, such as one about the whole paper, goes straight from the
    // file to the message.
    if (const QString named = place(); !named.isEmpty())
        where += QStringLiteral(": ") + named;
    return where + QStringLiteral(": ") + message();
}

} // namespace varn
