#include "PaperFault.h"

namespace varn {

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
    }
    return {};
}

QString PaperFault::text() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (!field.isEmpty())
        where += QStringLiteral(": ") + field;
    if (!tab.isEmpty())
        where += QStringLiteral(" (%1)").arg(tab);
    return where + QStringLiteral(": ") + message();
}

} // namespace varn
