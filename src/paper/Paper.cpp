/*
 * Reads a paper folder's paper.json into a Paper, gathering every fault a teacher could correct in
 * one pass rather than stopping at the first. readWith opens the files, reads and parses
 * paper.json (mending common JSON mistakes so parsing can go on), and then hands the parsed text
 * to a Reader. Reader::read walks the root in a fixed order: format first, since its rules check
 * every slot; then id, title, document, figures and sections; last the format-2 members, whose
 * bands need the sections' total. Each fault is located to a line only when told, tagged with its
 * slot's or figure's tab, and sorted by line.
 */
#include "Paper.h"

#include "JsonLocator.h"
#include "JsonMistakes.h"
#include "PaperFiles.h"
#include "PaperLimits.h"
#include "PaperWarnings.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace varn {

using Kind = PaperFault::Kind;

// Holds only the resource path and no bytes, so a compiled-in picture takes no memory until
// bytes() is asked for it.
PictureBytes PictureBytes::compiledIn(const QString &resourcePath)
{
    PictureBytes picture;
    picture.m_resource = resourcePath;
    return picture;
}

// A picture read from a file returns the bytes it holds. A compiled-in one fetches its resource on
// each call and gives an empty array when the resource is not found.
QByteArray PictureBytes::bytes() const
{
    if (m_resource.isEmpty())
        return m_bytes;
    return compiledInBytes(m_resource).value_or(QByteArray());
}

int Paper::slotCount() const
{
    int count = 0;
    for (const Section &section : sections)
        count += static_cast<int>(section.slots.size());
    return count;
}

// Every slot's key points, summed over all sections. A Paper leaves readWith only when no fault
// was found, and readSlot faults any points that are missing or below 1, so each slot then counts
// at least 1.
int Paper::fullScore() const
{
    int total = 0;
    for (const Section &section : sections)
        for (const Slot &slot : section.slots)
            total += slot.key.points;
    return total;
}

// Outside the designed layout, each band runs from its own lowest score up to one below the next
// higher band's lowest, and the top band runs up to the full score. This relies on passLines being
// highest first, as readPassLines leaves them. For example, a full score of 100 with bands from
// 80, 50 and 0 gives 80–100, 50–79 and 0–49.
std::vector<ScoreRange> Paper::scoreRanges() const
{
    if (layout == Layout::Designed)
        return designedScoreRanges();
    std::vector<ScoreRange> ranges;
    for (std::size_t at = 0; at < passLines.size(); ++at)
        ranges.push_back(
            {passLines[at].lowest, at == 0 ? fullScore() : passLines[at - 1].lowest - 1});
    return ranges;
}

// Keys come in section order, then slot order, which matches the numbers readSections gave them: 1
// upward, running on across sections.
std::vector<AnswerSlot> Paper::answerSlots() const
{
    std::vector<AnswerSlot> keys;
    for (const Section &section : sections)
        for (const Slot &slot : section.slots)
            keys.push_back(slot.key);
    return keys;
}

// Each section becomes a key section numbered from 1, with the first and last of the consecutive
// slot numbers it covers. For example, sections of 3 and 2 slots give 1 (slots 1–3) and 2 (slots
// 4–5).
AnswerKey Paper::answerKey() const
{
    std::vector<KeySection> keySections;
    int next = 1;
    for (const Section &section : sections) {
        const int count = static_cast<int>(section.slots.size());
        keySections.push_back({static_cast<int>(keySections.size()) + 1, next, next + count - 1});
        next += count;
    }
    return AnswerKey(answerSlots(), std::move(keySections));
}

// Tabs are flattened in slot order, so the nth tab stands beside slot n of the answer key. Section
// titles are kept in section order.
PaperOutline Paper::outline() const
{
    QStringList tabs;
    QStringList sectionTitles;
    for (const Section &section : sections) {
        sectionTitles << section.title;
        for (const Slot &slot : section.slots)
            tabs << slot.tab;
    }
    return outlineOf(answerKey(), id, title, std::move(tabs), std::move(sectionTitles));
}

namespace {

// The file name that faults found in the JSON are reported under, and also the entry read from the
// paper's files.
const QString paperJson = QStringLiteral("paper.json");

// What each format allows a slot and a paper: format 1 is read as it always was.
struct FormatRules {
    // The fewest and most answer boxes a slot may have under this format, both inclusive.
    int leastBoxes;
    int mostBoxes;
    bool consultedIsBoxes; // when not given; else the greater of 4 and the right box
};
// Format 1 allows 4–6 boxes, and by default reads the greater of 4 and the correct box. Every
// other format allows 2–10 boxes and by default reads them all. The caller passes a format already
// checked to lie within 1..Paper::format, or the default.
FormatRules rulesOf(int format)
{
    if (format == 1)
        return {4, 6, false};
    return {2, 10, true};
}
// A format-2 paper's own total may be any of these; format 1's is the designed paper's.
constexpr int mostPoints = 1000;
// The inclusive range for a format-2 paper's minutes. A value outside it is told and not kept.
constexpr int leastMinutes = 1;
constexpr int mostMinutes = 600;

// Builds the dotted field path that faults and the line locator use. member("", "id") is "id", and
// member("sections[0]", "title") is "sections[0].title".
QString member(const QString &path, const QString &name)
{
    return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

// Gives the path of a list item: element("sections", 2) is "sections[2]".
QString element(const QString &path, qsizetype index)
{
    return path + QStringLiteral("[%1]").arg(index);
}

// Whether a paper's pictures are read and checked with it, or left where they lie: only the
// built-in paper's, compiled in and checked by the build, are left, since touching each would
// bring them all into memory at start-up.
enum class Pictures { Checked, LeftCompiledIn };

// Reads paper.json's values into a Paper, noting every fault on the way.
class Reader {
public:
    // m_json is held by reference, so the bytes must outlive the Reader. readWith passes
    // parsed.text, which lives for the whole read.
    Reader(PaperFiles &files, const QByteArray &json, Pictures pictures)
        : m_files(files), m_json(json), m_pictures(pictures)
    {}

    // Faults keep a Paper from being returned, while warnings travel with it. readWith seeds
    // faults with the mended JSON mistakes before read is called.
    PaperFaults faults;
    PaperFaults warnings;

    void fault(Kind kind, const QString &field, QStringList args = {})
    {
        faults << located(kind, field, std::move(args));
    }

    void warn(Kind kind, const QString &field, QStringList args = {})
    {
        warnings << located(kind, field, std::move(args));
    }

    // The locator is built over the text that was parsed, whose lines are the teacher's own. That
    // way a fault's line points into the file as it was written.
    PaperFault located(Kind kind, const QString &field, QStringList args)
    {
        // Lines are looked for only once something is said: a paper that reads cleanly needs
        // none.
        if (!m_locator)
            m_locator.emplace(m_json);
        return PaperFault{kind, paperJson, m_locator->line(field), field, std::move(args)};
    }

    // Every key not in known is a fault, so a misspelt member is told rather than silently
    // ignored. The match is exact and case-sensitive.
    void unknownFields(const QJsonObject &object, const QString &path,
                       std::initializer_list<const char *> known)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char *name) {
                return it.key() == QLatin1String(name);
            });
            if (!isKnown)
                fault(Kind::UnknownField, member(path, it.key()));
        }
    }

    // The member's value, or none when it is absent (a fault when it is required).
    std::optional<QJsonValue> present(const QJsonObject &object, const QString &field,
                                      const char *name, bool required)
    {
        // Only a missing key reads as undefined; an explicit null is a value. A null therefore
        // reaches the caller's type check and is told as the wrong type, not as missing.
        const QJsonValue value = object.value(QLatin1String(name));
        if (value.isUndefined()) {
            if (required)
                fault(Kind::MissingField, field);
            return std::nullopt;
        }
        return value;
    }

    // Absent, non-string and whitespace-only values all give none. Callers then use value_or to
    // carry on with an empty string, so every later member is still checked. The string returned
    // is left untrimmed.
    std::optional<QString> text(const QJsonObject &object, const QString &path, const char *name,
                                bool required = true)
    {
        const QString field = member(path, QLatin1String(name));
        const std::optional<QJsonValue> found = present(object, field, name, required);
        if (!found)
            return std::nullopt;
        const QJsonValue &value = *found;
        if (!value.isString()) {
            fault(Kind::WrongType, field, {QStringLiteral("a string")});
            return std::nullopt;
        }
        if (value.toString().trimmed().isEmpty()) {
            fault(Kind::EmptyText, field);
            return std::nullopt;
        }
        return value.toString();
    }

    std::optional<int> integer(const QJsonObject &object, const QString &path, const char *name,
                               bool required = true)
    {
        const QString field = member(path, QLatin1String(name));
        const std::optional<QJsonValue> found = present(object, field, name, required);
        if (!found)
            return std::nullopt;
        const QJsonValue &value = *found;
        // Only whole numbers pass the check below, so the 0.5 returned for a non-number could
        // never pass as one.
        const double number = value.toDouble(0.5);
        // A number written in quotes is told as that mistake, with the unquoted number to write,
        // before the general type check. This way the teacher sees exactly what to write instead.
        if (const QString written = value.isString() ? numberInQuotes(value.toString()) : QString();
            !written.isEmpty()) {
            fault(Kind::QuotedNumber, field, {written});
            return std::nullopt;
        }
        // Only whole numbers within ±1e6 pass, so the cast to int cannot overflow. Values such as
        // 2.5, true or 1e7 are told as the wrong type.
        if (!value.isDouble() || number != std::floor(number) || std::abs(number) > 1e6) {
            fault(Kind::WrongType, field, {QStringLiteral("a whole number")});
            return std::nullopt;
        }
        return static_cast<int>(number);
    }

    std::optional<QJsonArray> array(const QJsonObject &object, const QString &path,
                                    const char *name, const QString &whatItHolds, bool required)
    {
        const QString field = member(path, QLatin1String(name));
        const std::optional<QJsonValue> found = present(object, field, name, required);
        if (!found)
            return std::nullopt;
        const QJsonValue &value = *found;
        if (!value.isArray()) {
            fault(Kind::WrongType, field, {QStringLiteral("a list")});
            return std::nullopt;
        }
        // An empty list is a fault only when the list is required. The optional figures and
        // passLines may be written as [].
        if (required && value.toArray().isEmpty()) {
            fault(Kind::EmptyList, field, {whatItHolds});
            return std::nullopt;
        }
        return value.toArray();
    }

    std::optional<QJsonObject> object(const QJsonValue &value, const QString &field)
    {
        if (!value.isObject()) {
            fault(Kind::WrongType, field, {QStringLiteral("an object { ... }")});
            return std::nullopt;
        }
        return value.toObject();
    }

    // The file a field names: its path checked, then read within the limits.
    struct NamedFile {
        QString path;
        QByteArray bytes;
    };
    // The written path is checked before anything is read, so a path that fails pathProblem never
    // reaches the files.
    std::optional<NamedFile> file(const QJsonObject &object, const QString &path, const char *name,
                                  bool required = true)
    {
        const std::optional<QString> written = text(object, path, name, required);
        if (!written)
            return std::nullopt;
        const QString field = member(path, QLatin1String(name));
        if (const auto why = pathProblem(*written)) {
            fault(Kind::BadPath, field, {*written, *why});
            return std::nullopt;
        }
        // A read that fails is told under the field that named the file, with the kind and
        // arguments the read reported.
        PaperFiles::Read read = m_files.read(*written);
        if (read.fault) {
            fault(*read.fault, field, read.args);
            return std::nullopt;
        }
        return NamedFile{*written, std::move(read.bytes)};
    }

    std::optional<QString> utf8Text(const NamedFile &named, const QString &field)
    {
        // The decoder is stateless, so the whole file is judged in one go. A NUL character counts
        // as failing too: UTF-16 text made of ASCII decodes as valid UTF-8 full of NULs.
        // likelyEncoding is asked only to word the fault.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = utf8.decode(named.bytes);
        if (utf8.hasError() || decoded.contains(QChar(0))) {
            if (const QString encoding = likelyEncoding(named.bytes); !encoding.isEmpty())
                fault(Kind::OtherEncoding, field, {named.path, encoding});
            else
                fault(Kind::NotUtf8, field, {named.path});
            return std::nullopt;
        }
        // A file holding nothing but whitespace is told as empty, rather than giving an empty
        // document or figure text.
        if (decoded.trimmed().isEmpty()) {
            fault(Kind::EmptyFile, field, {named.path});
            return std::nullopt;
        }
        return decoded;
    }

    // A picture file a field names, checked, or left compiled in where it lies.
    struct NamedPicture {
        QString path;
        PictureBytes bytes;
        QSize size; // invalid when not measured (compiled in) or drawn at any size (SVG)
    };
    std::optional<NamedPicture> pictureFile(const QJsonObject &object, const QString &path,
                                            const char *name, bool required, int largestSide)
    {
        const QString field = member(path, QLatin1String(name));
        // For the compiled-in paper only the path is checked. The picture refers to its resource
        // under builtInPaperPath, with the path cleaned so that "./a.png" and "a.png" name the
        // same resource. The size is left invalid, so no size warnings are made for it.
        if (m_pictures == Pictures::LeftCompiledIn) {
            const std::optional<QString> written = text(object, path, name, required);
            if (!written)
                return std::nullopt;
            if (const auto why = pathProblem(*written)) {
                fault(Kind::BadPath, field, {*written, *why});
                return std::nullopt;
            }
            return NamedPicture{*written,
                                PictureBytes::compiledIn(builtInPaperPath + QLatin1Char('/') +
                                                         QDir::cleanPath(*written)),
                                QSize()};
        }
        const auto named = file(object, path, name, required);
        if (!named)
            return std::nullopt;
        // A picture that cannot be measured, or that is too large, is dropped along with its
        // bytes, and only the fault is kept.
        const auto size = picture(*named, field, largestSide);
        if (!size)
            return std::nullopt;
        return NamedPicture{named->path, PictureBytes(named->bytes), *size};
    }

    // A picture is measured from its header; nothing is decoded before its size is known. Its
    // size, invalid for an SVG, which is drawn at any size; none when it is a fault.
    std::optional<QSize> picture(const NamedFile &named, const QString &field, int largestSide)
    {
        QBuffer buffer;
        buffer.setData(named.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The format is taken from the bytes, not the suffix, so a PNG named .jpg is still read as
        // a PNG.
        reader.setDecideFormatFromContent(true);
        const QByteArray format = reader.format();
        const QSize size = reader.size();
        // Only PNG, JPEG and SVG are accepted. A header whose size cannot be read counts as not a
        // picture at all.
        if ((format != "png" && format != "jpeg" && format != "svg") || !size.isValid()) {
            fault(Kind::NotAPicture, field, {named.path});
            return std::nullopt;
        }
        // Either side above the limit is a fault. An SVG with a readable size is held to the limit
        // too, although its size is not returned.
        if (size.width() > largestSide || size.height() > largestSide) {
            fault(Kind::PictureTooLarge, field,
                  {named.path, QString::number(size.width()), QString::number(size.height()),
                   QString::number(largestSide)});
            return std::nullopt;
        }
        return format == "svg" ? QSize() : size;
    }

    // The order of steps matters. The format comes first, because m_rules checks every slot's
    // boxes. The sections come before the format-2 members, because the pass-line bands must lie
    // within the total that the sections give.
    Paper read(const QJsonObject &root)
    {
        Paper paper;
        unknownFields(root, QString(),
                      {"format", "id", "title", "document", "figures", "sections", "minutes",
                       "passLines", "average"});
        // A format out of range is told, and so is an unreadable one. Either way
        // paper.formatVersion keeps the value the Paper was built with, and the rules follow that.
        if (const auto format = integer(root, QString(), "format");
            format && (*format < 1 || *format > Paper::format))
            fault(Kind::WrongFormat, QStringLiteral("format"),
                  {QString::number(*format), QString::number(Paper::format)});
        else if (format)
            paper.formatVersion = *format;
        m_rules = rulesOf(paper.formatVersion);
        if (const auto id = text(root, QString(), "id")) {
            // An id may hold only lowercase ASCII letters, digits and hyphens, so "Paper-1" or
            // "paper_1" is a fault. An empty id never gets here, because text() rejects it.
            const bool isId = std::all_of(id->begin(), id->end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
            });
            if (isId)
                paper.id = *id;
            else
                fault(Kind::BadId, QStringLiteral("id"), {*id});
        }
        paper.title = text(root, QString(), "title").value_or(QString());
        readDocument(root, paper);
        readFigures(root, paper);
        const std::optional<int> total = readSections(root, paper);
        readFormatTwo(root, paper, total);
        return paper;
    }

private:
    void readDocument(const QJsonObject &root, Paper &paper)
    {
        const QString field = QStringLiteral("document");
        const auto named = file(root, QString(), "document");
        if (!named)
            return;
        // The kind is chosen by the text after the last dot, in any case. A path with no dot
        // yields the whole path, which matches no kind and is told as unknown.
        const QString suffix = named->path.section(QLatin1Char('.'), -1).toLower();
        paper.document.path = named->path;
        if (suffix == QLatin1String("rtf")) {
            paper.document.kind = Paper::DocumentKind::Rtf;
            // RTF is checked only by its opening "{\rtf", and its bytes are kept even when that
            // check fails.
            if (!named->bytes.startsWith("{\\rtf"))
                fault(Kind::NotRtf, field, {named->path});
            paper.document.bytes = named->bytes;
        } else if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown") ||
                   suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
            // Both "md" and "markdown" start with 'm', while "html" and "htm" do not.
            paper.document.kind = suffix.startsWith(QLatin1Char('m'))
                                      ? Paper::DocumentKind::Markdown
                                      : Paper::DocumentKind::Html;
            // Markdown and HTML bytes are kept only when they decode as UTF-8. Otherwise the fault
            // is told and the document has no bytes.
            if (utf8Text(*named, field))
                paper.document.bytes = named->bytes;
            // These warnings are located by line in the document file itself, not in paper.json.
            // They are therefore built here directly, since warn() would locate them in the JSON.
            if (paper.document.kind == Paper::DocumentKind::Markdown && !named->bytes.isEmpty())
                for (const LineRun &run : linesRunTogether(named->bytes))
                    warnings << PaperFault{Kind::LinesRunTogether,
                                           named->path,
                                           run.first,
                                           QString(),
                                           {QString::number(run.first), QString::number(run.last)}};
        } else {
            fault(Kind::UnknownDocumentKind, field, {named->path});
        }
    }

    void readFigures(const QJsonObject &root, Paper &paper)
    {
        const auto figures = array(root, QString(), "figures", {}, false);
        if (!figures)
            return;
        const QString path = QStringLiteral("figures");
        // Too many figures is told, but every figure is still read, so the faults within each are
        // found in the same check.
        if (figures->size() > paperLimits::maxFigures)
            fault(Kind::TooMany, path,
                  {QString::number(figures->size()), QString::number(paperLimits::maxFigures),
                   QStringLiteral("figures")});
        // Each figure's pictures as measured, for the warnings once the page's room is known.
        struct Measured {
            QString at;
            QString picture;
            QSize size;
            QString picture2x;
            QSize size2x;
        };
        std::vector<Measured> measured;
        for (qsizetype i = 0; i < figures->size(); ++i) {
            const QString at = element(path, i);
            const auto entry = object(figures->at(i), at);
            if (!entry)
                continue;
            // Faults added from here on belong to this figure. Once it is read they are tagged
            // with its caption, which is known only after some of them.
            const qsizetype firstFault = faults.size();
            Measured sizes{at, {}, {}, {}, {}};
            unknownFields(*entry, at, {"caption", "picture", "picture2x", "text"});
            Paper::Figure figure;
            figure.caption = text(*entry, at, "caption").value_or(QString());
            if (auto picture =
                    pictureFile(*entry, at, "picture", true, paperLimits::maxPictureSide)) {
                figure.picture = picture->path;
                figure.pictureBytes = std::move(picture->bytes);
                sizes.picture = figure.picture;
                sizes.size = picture->size;
            }
            if (auto picture =
                    pictureFile(*entry, at, "picture2x", false, paperLimits::maxPicture2xSide)) {
                figure.picture2x = picture->path;
                figure.picture2xBytes = std::move(picture->bytes);
                sizes.picture2x = figure.picture2x;
                sizes.size2x = picture->size;
            }
            // The sizes are kept even when a picture failed. Its invalid size then simply gives no
            // warnings.
            measured.push_back(sizes);
            if (const auto named = file(*entry, at, "text")) {
                figure.textPath = named->path;
                figure.text =
                    utf8Text(*named, member(at, QStringLiteral("text"))).value_or(QString());
            }
            // A figure is named by its tab on the question paper, as a slot by its own.
            for (qsizetype k = firstFault; k < faults.size(); ++k)
                faults[k].tab = figure.caption;
            paper.figures.push_back(std::move(figure));
        }
        // The room each figure gets is asked for with the number of figures read. It is known only
        // after the loop, which is why the warnings wait until here.
        const QSize area = figureArea(static_cast<int>(paper.figures.size()));
        // measured and paper.figures are pushed together for every entry that is an object, so
        // index i names the same figure in both.
        for (std::size_t i = 0; i < measured.size(); ++i) {
            const Measured &m = measured[i];
            const qsizetype firstWarning = warnings.size();
            pictureWarnings(m.at, m.picture, m.size, m.picture2x, m.size2x, area);
            for (qsizetype k = firstWarning; k < warnings.size(); ++k)
                warnings[k].tab = paper.figures[i].caption;
        }
    }

    // A picture shown far smaller than it is, or a 2x picture that is not the 1x one doubled
    // (which a screen scaled by 2 shows stretched), reads but is worth a teacher's second look.
    void pictureWarnings(const QString &at, const QString &picture, QSize size,
                         const QString &picture2x, QSize size2x, QSize area)
    {
        const auto number = [](int n) { return QString::number(n); };
        // A warning comes only beyond twice the room in either direction. With a room of 400×300,
        // a 1000×500 picture warns (1000 > 800), but an 800×600 one does not.
        if (size.isValid() &&
            (size.width() > 2 * area.width() || size.height() > 2 * area.height())) {
            const QSize shown = shownSize(size, area);
            warn(Kind::PictureLargerThanShown, member(at, QStringLiteral("picture")),
                 {picture, number(size.width()), number(size.height()), number(shown.width()),
                  number(shown.height())});
        }
        // A pixel either way is the rounding of halving an odd size.
        if (size.isValid() && size2x.isValid() &&
            (std::abs(size2x.width() - 2 * size.width()) > 1 ||
             std::abs(size2x.height() - 2 * size.height()) > 1))
            warn(Kind::Picture2xNotDouble, member(at, QStringLiteral("picture2x")),
                 {picture2x, number(size2x.width()), number(size2x.height()), picture,
                  number(size.width()), number(size.height())});
    }

    // The paper's total, when every slot's points could be read and add up to one it may have.
    std::optional<int> readSections(const QJsonObject &root, Paper &paper)
    {
        const auto sections = array(root, QString(), "sections", QStringLiteral("section"), true);
        if (!sections)
            return std::nullopt;
        const QString path = QStringLiteral("sections");
        // A running slot number across all sections, starting from 1. Slot numbers continue from
        // one section to the next, as answerKey expects.
        int number = 0;
        int total = 0;
        bool everyPointRead = true;
        // Each section's title and readable points, told beside a wrong total.
        QStringList perSection;
        for (qsizetype i = 0; i < sections->size(); ++i) {
            const QString at = element(path, i);
            const auto entry = object(sections->at(i), at);
            // A section that is not an object has points that cannot be known, so no total is
            // judged.
            if (!entry) {
                everyPointRead = false;
                continue;
            }
            unknownFields(*entry, at, {"title", "slots"});
            Paper::Section section;
            section.title = text(*entry, at, "title").value_or(QString());
            const auto slots = array(*entry, at, "slots", QStringLiteral("slot"), true);
            if (!slots) {
                everyPointRead = false;
                // A section whose slots cannot be read is still kept with its title.
                paper.sections.push_back(std::move(section));
                continue;
            }
            int sectionTotal = 0;
            for (qsizetype j = 0; j < slots->size(); ++j) {
                const QString slotAt = element(member(at, QStringLiteral("slots")), j);
                Paper::Slot slot;
                // Each slot is numbered before it is read, and numbered even when its entry is not
                // an object. The slots after it keep the numbers a teacher counts.
                slot.key.number = ++number;
                const qsizetype firstFault = faults.size();
                const qsizetype firstWarning = warnings.size();
                if (const auto slotEntry = object(slots->at(j), slotAt))
                    readSlot(*slotEntry, slotAt, slot);
                // The slot's faults name its tab, the one a student knows it by; the tab is
                // known only once read, after some of them.
                for (qsizetype k = firstFault; k < faults.size(); ++k)
                    faults[k].tab = slot.tab;
                for (qsizetype k = firstWarning; k < warnings.size(); ++k)
                    warnings[k].tab = slot.tab;
                // Only points read count: one that is not a number is no number of points.
                if (slot.key.points > 0)
                    sectionTotal += slot.key.points;
                else
                    everyPointRead = false;
                section.slots.push_back(std::move(slot));
            }
            total += sectionTotal;
            perSection << section.title << QString::number(sectionTotal);
            paper.sections.push_back(std::move(section));
        }
        // Too many slots is told only after all of them are read. Each slot's own faults are still
        // found.
        if (number > paperLimits::maxSlots)
            fault(Kind::TooMany, path,
                  {QString::number(number), QString::number(paperLimits::maxSlots),
                   QStringLiteral("slots")});
        // A total of points some of which could not be read would be a wrong number: the
        // unreadable points are told, and the total once they read.
        if (!everyPointRead)
            return std::nullopt;
        // Each section adds a title and a total, so the breakdown is told only when there are two
        // or more sections. With a single section it would only repeat the total.
        const QStringList sectionsTold = perSection.size() > 2 ? perSection : QStringList();
        // A format-1 paper must add up to exactly the designed paper's full score. No total is
        // returned then, so the bands are checked against mostPoints instead.
        if (paper.formatVersion == 1 && total != ExamPaper::fullScore) {
            fault(Kind::PointsTotal, path,
                  QStringList{QString::number(total), QString::number(ExamPaper::fullScore)} +
                      sectionsTold);
            return std::nullopt;
        }
        if (total > mostPoints) {
            fault(Kind::PointsTotalTooLarge, path,
                  QStringList{QString::number(total), QString::number(mostPoints)} + sectionsTold);
            return std::nullopt;
        }
        return total;
    }

    // minutes, passLines and average: format 2's, a fault in a format-1 paper. total is the
    // paper's, when known, which the bands must lie within.
    void readFormatTwo(const QJsonObject &root, Paper &paper, std::optional<int> total)
    {
        // In format 1 these members are told as needing format 2 and are not read. unknownFields
        // has already accepted their names at the root.
        if (paper.formatVersion == 1) {
            for (const char *name : {"minutes", "passLines", "average"})
                if (root.contains(QLatin1String(name)))
                    fault(Kind::NeedsFormat2, QLatin1String(name));
            return;
        }
        // minutes is optional. A value out of range is told, and paper.minutes is left as it was.
        if (const auto minutes = integer(root, QString(), "minutes", false)) {
            if (*minutes < leastMinutes || *minutes > mostMinutes)
                fault(Kind::OutOfRange, QStringLiteral("minutes"),
                      {QString::number(*minutes), QString::number(leastMinutes),
                       QString::number(mostMinutes)});
            else
                paper.minutes = *minutes;
        }
        paper.average = text(root, QString(), "average", false).value_or(QString());
        readPassLines(root, paper, total);
    }

    // The bands are checked whole: each from a score of its own within the paper, one from 0 so
    // that every score has a band, each with its words; kept highest first.
    void readPassLines(const QJsonObject &root, Paper &paper, std::optional<int> total)
    {
        const auto lines = array(root, QString(), "passLines", {}, false);
        if (!lines)
            return;
        const QString path = QStringLiteral("passLines");
        // Bands are bounded by the paper's total when it is known, and otherwise by mostPoints.
        const int most = total.value_or(mostPoints);
        std::vector<Paper::PassLine> bands;
        bool fromZero = false;
        bool everyLowestRead = true;
        for (qsizetype i = 0; i < lines->size(); ++i) {
            const QString at = element(path, i);
            const auto entry = object(lines->at(i), at);
            if (!entry) {
                everyLowestRead = false;
                continue;
            }
            unknownFields(*entry, at, {"from", "title", "message"});
            Paper::PassLine band;
            const auto from = integer(*entry, at, "from");
            // title and message are read even when from fails, so their faults are told in the
            // same check.
            const auto title = text(*entry, at, "title");
            const auto message = text(*entry, at, "message");
            if (!from) {
                everyLowestRead = false;
            } else if (*from < 0 || *from > most) {
                fault(Kind::OutOfRange, member(at, QStringLiteral("from")),
                      {QString::number(*from), QStringLiteral("0"), QString::number(most)});
                everyLowestRead = false;
            } else if (std::any_of(bands.begin(), bands.end(),
                                   [&](const Paper::PassLine &b) { return b.lowest == *from; })) {
                fault(Kind::DuplicatePassLine, member(at, QStringLiteral("from")),
                      {QString::number(*from)});
            } else {
                fromZero = fromZero || *from == 0;
                band.lowest = *from;
                band.title = title.value_or(QString());
                band.message = message.value_or(QString());
                bands.push_back(std::move(band));
            }
        }
        // A band from 0 written wrongly is told where it is written, not again here.
        if (!fromZero && everyLowestRead)
            fault(Kind::NoPassLineFromZero, path);
        // The bands are kept highest first, which scoreRanges relies on to give each band its
        // upper bound.
        std::sort(
            bands.begin(), bands.end(),
            [](const Paper::PassLine &a, const Paper::PassLine &b) { return a.lowest > b.lowest; });
        paper.passLines = std::move(bands);
    }

    void readSlot(const QJsonObject &entry, const QString &at, Paper::Slot &slot)
    {
        unknownFields(
            entry, at,
            {"tab", "boxes", "consulted", "correct", "points", "heading", "explanation", "wrong"});
        slot.tab = text(entry, at, "tab").value_or(QString());
        slot.heading = text(entry, at, "heading", false).value_or(QString());
        slot.explanation = text(entry, at, "explanation").value_or(QString());

        const auto boxes = integer(entry, at, "boxes");
        const auto consulted = integer(entry, at, "consulted", false);
        const auto correct = integer(entry, at, "correct");
        const auto points = integer(entry, at, "points");
        // Points below 1 are told, and slot.key.points is left unset. readSections then counts
        // this slot's points as unread.
        if (points && *points < 1)
            fault(Kind::NotPositive, member(at, QStringLiteral("points")),
                  {QString::number(*points)});
        else if (points)
            slot.key.points = *points;

        const int leastBoxes = m_rules.leastBoxes;
        const int mostBoxes = m_rules.mostBoxes;
        bool boxesRead = false;
        if (boxes && (*boxes < leastBoxes || *boxes > mostBoxes))
            fault(
                Kind::BoxesOutOfRange, member(at, QStringLiteral("boxes")),
                {QString::number(*boxes), QString::number(leastBoxes), QString::number(mostBoxes)});
        else if (boxes)
            boxesRead = true;
        bool correctRead = false;
        if (correct && *correct < 1)
            fault(Kind::NotPositive, member(at, QStringLiteral("correct")),
                  {QString::number(*correct)});
        else if (correct)
            correctRead = true;
        if (consulted && *consulted < 1) {
            fault(Kind::NotPositive, member(at, QStringLiteral("consulted")),
                  {QString::number(*consulted)});
        } else if (boxesRead && correctRead) {
            // consulted is used when written. Otherwise format 2 reads every box, and format 1
            // reads the greater of 4 and the correct box. For example, format 1 with 6 boxes and
            // correct 2 reads 4, which warns below that boxes 5 and 6 are never read.
            const int reads = consulted.value_or(
                m_rules.consultedIsBoxes ? *boxes : std::max(leastBoxes, *correct));
            // The checks are chained, so only the first broken relation among correct, reads and
            // boxes is told.
            if (*correct > *boxes)
                fault(Kind::CorrectBeyondBoxes, member(at, QStringLiteral("correct")),
                      {QString::number(*correct), QString::number(*boxes)});
            else if (reads > *boxes)
                fault(Kind::ConsultedBeyondBoxes, member(at, QStringLiteral("consulted")),
                      {QString::number(reads), QString::number(*boxes)});
            else if (*correct > reads)
                fault(Kind::CorrectBeyondConsulted, member(at, QStringLiteral("correct")),
                      {QString::number(*correct), QString::number(reads)});
            else if (!consulted && reads < *boxes)
                // Format 1's default leaves the last boxes of a larger panel unread, so that a
                // tick there counts for nothing: said, since a teacher who meant it writes
                // consulted.
                warn(Kind::BoxesNeverRead, member(at, QStringLiteral("boxes")),
                     {QString::number(*boxes), QString::number(reads)});
            // The key is set only when 1 ≤ correct ≤ reads ≤ boxes holds. Otherwise slot.key keeps
            // just its number and points, and the faults above block the paper.
            if (*correct <= reads && reads <= *boxes)
                slot.key = {slot.key.number, *boxes, reads, *correct, slot.key.points};
        }

        // wrong is optional: an object from a choice number, written as a key, to the reason that
        // choice is wrong.
        const QJsonValue wrong = entry.value(QStringLiteral("wrong"));
        const QString wrongAt = member(at, QStringLiteral("wrong"));
        if (wrong.isUndefined())
            return;
        if (!wrong.isObject()) {
            fault(Kind::WrongType, wrongAt, {QStringLiteral("an object {\"2\": \"...\"}")});
            return;
        }
        const QJsonObject reasons = wrong.toObject();
        for (auto it = reasons.begin(); it != reasons.end(); ++it) {
            const QString choiceAt = member(wrongAt, it.key());
            bool isNumber = false;
            const int choice = it.key().toInt(&isNumber);
            // The key must be a number from 1 up to the slot's boxes. When boxes could not be
            // read, only choice ≥ 1 is checked, and the fault names the format's largest box
            // count.
            if (!isNumber || choice < 1 || (boxesRead && choice > *boxes)) {
                fault(Kind::BadWrongChoice, choiceAt,
                      {it.key(), QString::number(boxesRead ? *boxes : mostBoxes)});
                continue;
            }
            // The correct box cannot also have a reason for being wrong.
            if (correctRead && choice == *correct) {
                fault(Kind::RightChoiceAsWrong, choiceAt, {it.key()});
                continue;
            }
            if (!it.value().isString())
                fault(Kind::WrongType, choiceAt, {QStringLiteral("a string")});
            else if (it.value().toString().trimmed().isEmpty())
                fault(Kind::EmptyText, choiceAt);
            else
                slot.wrong[choice] = it.value().toString();
        }
    }

    PaperFiles &m_files;
    // These are format 2's rules until read() sets them from the paper's format.
    FormatRules m_rules = rulesOf(Paper::format);
    const QByteArray &m_json;
    // Empty until the first fault or warning is located, so a paper that reads without either
    // never builds a locator.
    std::optional<JsonLocator> m_locator;
    Pictures m_pictures;
};

// The outcome is either a Paper without faults or every fault found. Faults from the files come
// first, and those from paper.json follow.
std::variant<Paper, PaperFaults> readWith(const QString &path, Pictures pictures)
{
    PaperFiles files(path);
    PaperFaults faults = files.faults();
    // When the files cannot be used at all, only their own faults are told.
    if (!files.usable())
        return faults;
    // A zip with a bad entry still has its paper.json read, so that a teacher sees every fault.
    PaperFiles::Read json = files.read(paperJson);
    if (json.fault) {
        if (json.fault == Kind::MissingFile) {
            faults << PaperFault{Kind::NoPaperJson, path, 0, QString(), {files.nestedPaperJson()}};
        } else {
            faults << PaperFault{*json.fault, path, 0, QString(), json.args};
        }
        return faults;
    }
    const ParsedJson parsed = parseJson(json.bytes, paperJson);
    // Text that does not parse even once mended gives only the parse faults, added to those of the
    // files.
    if (!parsed.document)
        return faults + parsed.faults;
    const QJsonDocument &document = *parsed.document;
    Reader reader(files, parsed.text, pictures);
    // A mistake put right is still told, in its place among the rest.
    reader.faults = parsed.faults;
    // A root that is not an object is told, and nothing within it is read.
    if (!document.isObject()) {
        reader.fault(Kind::WrongType, QString(), {QStringLiteral("an object { ... }")});
        return faults + reader.faults;
    }
    Paper paper = reader.read(document.object());
    // In the order a teacher reads the file in.
    std::stable_sort(reader.faults.begin(), reader.faults.end(),
                     [](const PaperFault &a, const PaperFault &b) { return a.line < b.line; });
    faults += reader.faults;
    // Any fault blocks the paper, including a JSON mistake that was mended. The mended text serves
    // only to find the faults beyond it.
    if (!faults.isEmpty())
        return faults;
    // The one place a layout is chosen: only the paper compiled into the program has designed
    // pages, and no file a user names can stand at its resource path.
    if (path == builtInPaperPath)
        paper.layout = Paper::Layout::Designed;
    // Warnings are attached only to a paper that read without faults.
    paper.warnings = reader.warnings;
    return paper;
}

} // namespace

// A paper the user names has every picture read, measured and checked.
std::variant<Paper, PaperFaults> readPaper(const QString &path)
{
    return readWith(path, Pictures::Checked);
}

// The pictures are left compiled in, so reading this paper does not load them all.
const std::shared_ptr<const Paper> &builtInPaper()
{
    // Read once, at first need, from any thread: a static's initialisation is thread-safe.
    static const std::shared_ptr<const Paper> paper = [] {
        std::variant<Paper, PaperFaults> read =
            readWith(builtInPaperPath, Pictures::LeftCompiledIn);
        if (auto *faults = std::get_if<PaperFaults>(&read)) {
            // The paper is compiled in and checked by the build's tests: this is a broken build.
            for (const PaperFault &fault : *faults)
                qCritical("varn: the built-in paper does not read: %s",
                          qUtf8Printable(fault.text()));
            // Aborts rather than returning, since callers receive a reference to a paper that must
            // exist.
            std::abort();
        }
        // Shared as const, so every thread reads the same paper without changing it.
        return std::make_shared<const Paper>(std::get<Paper>(std::move(read)));
    }();
    return paper;
}

// On faults, the lines hold each fault's text in the order readPaper gave them.
PaperCheck checkPaper(const QString &path)
{
    auto read = readPaper(path);
    if (auto *faults = std::get_if<PaperFaults>(&read)) {
        PaperCheck check;
        for (const PaperFault &fault : *faults)
            check.lines << fault.text();
        return check;
    }
    const Paper &paper = std::get<Paper>(read);
    // A read paper gives a summary line, such as "Title (id): 3 sections, 40 questions, 2
    // figures", followed by one "warning: " line for each warning.
    PaperCheck check{true,
                     {QStringLiteral("%1 (%2): %3 sections, %4 questions, %5 figures")
                          .arg(paper.title, paper.id)
                          .arg(paper.sections.size())
                          .arg(paper.slotCount())
                          .arg(paper.figures.size())}};
    for (const PaperFault &warning : paper.warnings)
        check.lines << QStringLiteral("warning: ") + warning.text();
    return check;
}

} // namespace varn
