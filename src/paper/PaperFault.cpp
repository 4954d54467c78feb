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
    return list + QStringLiteral(" item");
}

} // namespace

QString PaperFault::message() const
{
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
        return QStringLiteral("%1 %3, more than the %2 a paper may have")
            .arg(arg(0), arg(1), arg(2));
    case Kind::PointsTotal:
        return QStringLiteral("the points add up to %1, not %2").arg(arg(0), arg(1));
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
    // Words for what a teacher writes by mistake
    case Kind::OtherEncoding:
        return QStringLiteral("%1 is not UTF-8 (it looks like %2): save it as UTF-8")
            .arg(arg(0), arg(1));
    case Kind::QuotedNumber:
        return QStringLiteral("%1 is written in quotes: write %2 without the quotes")
            .arg(field.section(QLatin1Char('.'), -1), arg(0));
    case Kind::FullWidthDigits:
        return QStringLiteral("full-width %1 %2: write %3")
            .arg(arg(0).size() > 1 ? QStringLiteral("digits") : QStringLiteral("digit"), arg(0),
                 arg(1));
    case Kind::FullWidthCharacter:
        if (arg(0) == QStringLiteral("\u3000"))
            return QStringLiteral("a full-width space outside quotes: write a plain space");
        if (arg(1) == QLatin1String("\""))
            return QStringLiteral("%1 is not a JSON quote: write \"").arg(arg(0));
        return QStringLiteral("full-width %1 outside quotes: write %2").arg(arg(0), arg(1));
    case Kind::TrailingComma:
        if (arg(2) == QLatin1String("end"))
            return QStringLiteral("a comma before %1 (remove the comma at the end of line %2)")
                .arg(arg(0), arg(1));
        return QStringLiteral("a comma before %1 (remove the comma before %1 on line %2)")
            .arg(arg(0), arg(1));
    case Kind::JsonComment:
        return QStringLiteral("JSON has no comments: remove the %1 comment").arg(arg(0));
    }
    return {};
}

QString PaperFault::place() const
{
    // The lists a teacher counts from 1 lead the path; what follows is named as written.
    static const QRegularExpression element(QStringLiteral(R"(^([^.\[]+)\[(\d+)\](?:\.|$))"));
    QStringList words;
    qsizetype at = 0;
    for (;;) {
        const QRegularExpressionMatch match = element.match(field.mid(at));
        if (!match.hasMatch())
            break;
        words << elementWord(match.captured(1)) + QLatin1Char(' ') +
                     QString::number(match.captured(2).toLongLong() + 1);
        at += match.capturedLength();
    }
    if (!tab.isEmpty()) {
        if (words.isEmpty())
            words << QString();
        words.last() += QStringLiteral(" (%1)").arg(tab);
    }
    if (at < field.size())
        words << field.mid(at);
    return words.join(QStringLiteral(", ")).trimmed();
}

QString PaperFault::text() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (const QString named = place(); !named.isEmpty())
        where += QStringLiteral(": ") + named;
    return where + QStringLiteral(": ") + message();
}

} // namespace varn
