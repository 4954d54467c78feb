/*
 * Converts between AttemptRecord and rows of the history file: the bind functions fill a prepared
 * statement's placeholders in its column order, and the read functions fill a record from a row,
 * finding columns through Columns by name. Times are kept as ISO UTC text, ticked boxes as numbers
 * joined by spaces, and outline arrays as compact JSON. A record read by attemptFrom gets its
 * paper's tabs, titles and full scores from giveOutline, which also sizes its slots and sections;
 * readSlot and readSection then fill them, so giveOutline comes first.
 */
#include "HistoryRows.h"

#include "Schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

namespace varn::historydb {

namespace {

// Times are kept in UTC, in ISO 8601 text that sorts as the times do and reads as they are.
QVariant timeValue(const std::optional<QDateTime> &when)
{
    // Absent and invalid times alike are written as a typed null QString, which binds as NULL.
    if (!when || !when->isValid())
        return QVariant(QMetaType::fromType<QString>());
    return when->toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> timeFrom(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    // The form this program writes, read field by field: a thousand rows are read at once.
    QDateTime when;
    // The written form is 24 characters, "YYYY-MM-DDTHH:MM:SS.mmmZ", whose fields sit at offsets
    // 0, 5, 8, 11, 14, 17 and 20.
    if (text.size() == 24 && text.endsWith(QLatin1Char('Z'))) {
        const auto field = [&](int from, int length) {
            return QStringView(text).mid(from, length).toInt();
        };
        when = QDateTime(QDate(field(0, 4), field(5, 2), field(8, 2)),
                         QTime(field(11, 2), field(14, 2), field(17, 2), field(20, 3)), Qt::UTC);
    }
    // Any other form, or fields that make no valid date, fall back to Qt's own ISO parsing.
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text that cannot be read is taken as no time, not as a failure.
    if (!when.isValid())
        return std::nullopt;
    return when;
}

template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    // An absent value becomes a null of T's type, which binds as NULL.
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType::fromType<T>());
}

// Boxes 2 and 4 give "2 4"; no boxes give "".
QString tickedValue(const QList<int> &boxes)
{
    QStringList parts;
    for (int box : boxes)
        parts << QString::number(box);
    // An unanswered slot is an empty text, not NULL: a null QString binds as NULL.
    return boxes.isEmpty() ? QStringLiteral("") : parts.join(QLatin1Char(' '));
}

QList<int> tickedFrom(const QString &text)
{
    QList<int> boxes;
    // Skipping empty parts turns "" into no boxes and ignores doubled spaces; a part that is not a
    // number reads as 0.
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        boxes << part.toInt();
    return boxes;
}

// The attempt's kind as the file names it, and back. A name this version does not know (a file
// edited by hand) is read as a full attempt when it names no origin, else as a 解き直し.
QString kindName(const std::optional<RetakeKind> &retake)
{
    if (!retake)
        return QLatin1String(schema::attempt::kindFull);
    return QLatin1String(*retake == RetakeKind::Wrong ? schema::attempt::kindRetakeWrong
                                                      : schema::attempt::kindRetakeWrongAndUnsure);
}

// An unknown name with origin "x" reads as Wrong; an unknown name with no origin reads as a full
// attempt.
std::optional<RetakeKind> kindFrom(const QString &name, const QString &origin)
{
    if (name == QLatin1String(schema::attempt::kindRetakeWrong))
        return RetakeKind::Wrong;
    if (name == QLatin1String(schema::attempt::kindRetakeWrongAndUnsure))
        return RetakeKind::WrongAndUnsure;
    if (name == QLatin1String(schema::attempt::kindFull) || origin.isEmpty())
        return std::nullopt;
    return RetakeKind::Wrong;
}

// Arrays of the outline, as JSON text.
QString jsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonArray jsonArray(const QVariant &text)
{
    // Text that is not a JSON array reads as an empty array, so the outline lacks that list.
    return QJsonDocument::fromJson(text.toString().toUtf8()).array();
}

// The newline keeps the parts apart, so that id "a" with identity "bc" and id "ab" with identity
// "c" give different keys when neither holds a newline.
QString outlineKey(const QString &paperId, const QString &identity)
{
    return paperId + QLatin1Char('\n') + identity;
}

} // namespace

AttemptRecord attemptFrom(const QSqlQuery &query, const Columns &c)
{
    using namespace schema::attempt;
    AttemptRecord record;
    record.id = query.value(c[id]).toLongLong();
    record.key = query.value(c[key]).toString();
    record.paper.identity = query.value(c[paper]).toString();
    record.paper.id = query.value(c[paperId]).toString();
    record.paper.title = query.value(c[paperTitle]).toString();
    record.startedAt = timeFrom(query.value(c[startedAt]));
    // An unreadable or missing scoring time becomes an invalid QDateTime.
    record.scoredAt = timeFrom(query.value(c[scoredAt])).value_or(QDateTime());
    if (const QVariant limit = query.value(c[timeLimit]); !limit.isNull())
        record.timeLimit = limit.toInt();
    if (const QVariant used = query.value(c[timeUsed]); !used.isNull())
        record.timeUsed = used.toLongLong();
    record.timedOut = query.value(c[timedOut]).toInt() != 0;
    record.total = query.value(c[total]).toInt();
    record.origin = query.value(c[origin]).toString();
    record.retake = kindFrom(query.value(c[kind]).toString(), record.origin);
    // A full attempt never keeps an origin, whatever the file holds.
    if (!record.retake)
        record.origin.clear();
    return record;
}

void readSlot(const QSqlQuery &query, const Columns &c, AttemptRecord &record)
{
    using namespace schema::slot;
    const int n = query.value(c[number]).toInt();
    // The slots were sized by giveOutline; a number outside them, like 41 on a paper of 40 slots,
    // is dropped.
    if (n < 1 || n > static_cast<int>(record.slots.size()))
        return;
    SlotRecord &slot = record.slots[static_cast<std::size_t>(n - 1)];
    slot.ticked = tickedFrom(query.value(c[ticked]).toString());
    slot.scored = query.value(c[scored]).toInt() != 0;
    slot.points = query.value(c[points]).toInt();
    const QVariant change = query.value(c[lastChange]);
    if (!change.isNull())
        slot.lastChange = change.toLongLong();
    slot.unsure = query.value(c[schema::slot::unsure]).toInt() != 0;
    slot.open = query.value(c[schema::slot::open]).toInt() != 0;
}

// A section beyond the record's grows the sections, the full scores and the titles to reach it;
// number 5 on a record of 3 adds sections 4 and 5 at 0 and titles "第4問" and "第5問".
void readSection(int number, int points, AttemptRecord &record)
{
    // Bounds how far a hand-edited section number can grow the record.
    constexpr int mostSections = 1000;
    if (number < 1 || number > mostSections)
        return;
    const auto at = std::size_t(number - 1);
    if (at >= record.sections.size()) {
        record.sections.resize(at + 1, 0);
        record.paper.sectionFullScores.resize(at + 1, 0);
        // A while rather than a resize, since the titles may already be longer or shorter than the
        // sections.
        while (record.paper.sectionTitles.size() <= qsizetype(at))
            record.paper.sectionTitles
                << QStringLiteral("第%1問").arg(record.paper.sectionTitles.size() + 1);
    }
    record.sections[at] = points;
}

void readOutline(const QSqlQuery &query, const Columns &c, Outlines &outlines)
{
    using namespace schema::outline;
    PaperOutline outline;
    outline.id = query.value(c[paperId]).toString();
    for (const QJsonValue tab : jsonArray(query.value(c[tabs])))
        outline.tabs << tab.toString();
    for (const QJsonValue title : jsonArray(query.value(c[sectionTitles])))
        outline.sectionTitles << title.toString();
    for (const QJsonValue full : jsonArray(query.value(c[sectionFullScores])))
        outline.sectionFullScores.push_back(full.toInt());
    // A second row with the same paper id and identity replaces the first.
    outlines[outlineKey(outline.id, query.value(c[identity]).toString())] = std::move(outline);
}

void giveOutline(AttemptRecord &record, const Outlines &outlines)
{
    // Every attempt's paper has its row, the earliest ones' made by the upgrade that named
    // papers. Without one (a file changed by hand) the designed paper is still known by its
    // identity; another is shown without slots rather than with another paper's.
    const auto found = outlines.find(outlineKey(record.paper.id, record.paper.identity));
    const PaperOutline &designed = designedOutline();
    if (found != outlines.end()) {
        const PaperOutline &outline = found->second;
        record.paper.tabs = outline.tabs;
        record.paper.sectionTitles = outline.sectionTitles;
        record.paper.sectionFullScores = outline.sectionFullScores;
        // As many full scores as titles, whatever the file says.
        record.paper.sectionFullScores.resize(std::size_t(outline.sectionTitles.size()));
    } else if (record.paper.id == designed.id && record.paper.identity == designed.identity) {
        record.paper.tabs = designed.tabs;
        record.paper.sectionTitles = designed.sectionTitles;
        record.paper.sectionFullScores = designed.sectionFullScores;
    }
    // Slots and sections are reset to defaults; readSlot and readSection fill them afterwards.
    record.slots.assign(std::size_t(record.paper.slotCount()), SlotRecord{});
    record.sections.assign(std::size_t(record.paper.sectionCount()), 0);
}

// Appends in the order of the statement's placeholders: key, identity, paper id, title, the two
// times, time limit, time used, timed out, total, kind, origin, then the section columns.
void bindAttempt(QSqlQuery &query, const AttemptRecord &record)
{
    query.addBindValue(record.key);
    query.addBindValue(record.paper.identity);
    query.addBindValue(record.paper.id);
    query.addBindValue(record.paper.title);
    query.addBindValue(timeValue(record.startedAt));
    query.addBindValue(timeValue(record.scoredAt));
    query.addBindValue(optionalValue(record.timeLimit));
    query.addBindValue(optionalValue(record.timeUsed));
    query.addBindValue(record.timedOut ? 1 : 0);
    query.addBindValue(record.total);
    query.addBindValue(kindName(record.retake));
    // NULL for a full attempt: it came from none.
    query.addBindValue(record.retake && !record.origin.isEmpty()
                           ? QVariant(record.origin)
                           : QVariant(QMetaType::fromType<QString>()));
    // The first version's five section columns; a section the record lacks is written as 0.
    for (int s = 0; s < schema::attempt::sectionCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        query.addBindValue(at < record.sections.size() ? record.sections[at] : 0);
    }
}

// Binds by fixed position, 0 to 7, so one prepared statement can be bound again for each slot in
// turn.
void bindSlot(QSqlQuery &query, qint64 attemptId, int number, const SlotRecord &slot)
{
    query.bindValue(0, attemptId);
    query.bindValue(1, number);
    query.bindValue(2, tickedValue(slot.ticked));
    query.bindValue(3, slot.scored ? 1 : 0);
    query.bindValue(4, slot.points);
    query.bindValue(5, optionalValue(slot.lastChange));
    query.bindValue(6, slot.unsure ? 1 : 0);
    query.bindValue(7, slot.open ? 1 : 0);
}

// Appends the paper id and identity, then the tabs, section titles and full scores as JSON arrays.
void bindOutline(QSqlQuery &query, const AttemptRecord &record)
{
    QJsonArray fullScores;
    for (int full : record.paper.sectionFullScores)
        fullScores << full;
    query.addBindValue(record.paper.id);
    query.addBindValue(record.paper.identity);
    query.addBindValue(jsonText(QJsonArray::fromStringList(record.paper.tabs)));
    query.addBindValue(jsonText(QJsonArray::fromStringList(record.paper.sectionTitles)));
    query.addBindValue(jsonText(fullScores));
}

} // namespace varn::historydb
