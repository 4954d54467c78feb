#include "PendingAttempts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace varn::pending {

namespace {

constexpr int formatVersion = 1;

QJsonValue timeJson(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return QJsonValue::Null;
    return when->toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> timeOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

// A 解き直し's kind by name; a full attempt has none.
QJsonValue retakeJson(const std::optional<RetakeKind> &retake)
{
    if (!retake)
        return QJsonValue::Null;
    return *retake == RetakeKind::Wrong ? QStringLiteral("wrong")
                                        : QStringLiteral("wrongAndUnsure");
}

std::optional<RetakeKind> retakeOf(const QJsonValue &value)
{
    if (value == QJsonValue(QStringLiteral("wrong")))
        return RetakeKind::Wrong;
    if (value == QJsonValue(QStringLiteral("wrongAndUnsure")))
        return RetakeKind::WrongAndUnsure;
    return std::nullopt;
}

template <typename T> QJsonValue optionalJson(const std::optional<T> &value)
{
    return value ? QJsonValue(double(*value)) : QJsonValue(QJsonValue::Null);
}

QJsonObject recordJson(const AttemptRecord &record)
{
    QJsonArray slots;
    for (const SlotRecord &slot : record.slots) {
        QJsonArray ticked;
        for (int box : slot.ticked)
            ticked << box;
        slots << QJsonObject{{QStringLiteral("ticked"), ticked},
                             {QStringLiteral("scored"), slot.scored},
                             {QStringLiteral("points"), slot.points},
                             {QStringLiteral("lastChange"), optionalJson(slot.lastChange)},
                             {QStringLiteral("unsure"), slot.unsure},
                             {QStringLiteral("open"), slot.open}};
    }
    QJsonArray sections;
    for (int score : record.sections)
        sections << score;
    QJsonArray fullScores;
    for (int full : record.paper.sectionFullScores)
        fullScores << full;
    return {
        {QStringLiteral("key"), record.key},
        {QStringLiteral("paper"), record.paper.identity},
        {QStringLiteral("paperId"), record.paper.id},
        {QStringLiteral("paperTitle"), record.paper.title},
        {QStringLiteral("tabs"), QJsonArray::fromStringList(record.paper.tabs)},
        {QStringLiteral("sectionTitles"), QJsonArray::fromStringList(record.paper.sectionTitles)},
        {QStringLiteral("sectionFullScores"), fullScores},
        {QStringLiteral("startedAt"), timeJson(record.startedAt)},
        {QStringLiteral("scoredAt"), timeJson(record.scoredAt)},
        {QStringLiteral("timeLimit"), optionalJson(record.timeLimit)},
        {QStringLiteral("timeUsed"), optionalJson(record.timeUsed)},
        {QStringLiteral("timedOut"), record.timedOut},
        {QStringLiteral("total"), record.total},
        {QStringLiteral("retake"), retakeJson(record.retake)},
        {QStringLiteral("origin"), record.origin},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("slots"), slots}};
}

bool recordOfJson(const QJsonObject &object, AttemptRecord *record)
{
    const QJsonArray slots = object.value(QStringLiteral("slots")).toArray();
    const QJsonArray sections = object.value(QStringLiteral("sections")).toArray();
    if (!object.value(QStringLiteral("key")).isString())
        return false;
    // An attempt kept by a run from before papers were named was at the designed paper.
    record->paper = designedOutline();
    record->slots.assign(std::size_t(record->paper.slotCount()), SlotRecord{});
    record->sections.assign(std::size_t(record->paper.sectionCount()), 0);
    if (object.contains(QStringLiteral("paperId"))) {
        const QJsonArray tabs = object.value(QStringLiteral("tabs")).toArray();
        const QJsonArray titles = object.value(QStringLiteral("sectionTitles")).toArray();
        const QJsonArray fullScores = object.value(QStringLiteral("sectionFullScores")).toArray();
        if (tabs.size() != slots.size() || titles.size() != sections.size() ||
            fullScores.size() != sections.size())
            return false;
        record->paper.id = object.value(QStringLiteral("paperId")).toString();
        record->paper.title = object.value(QStringLiteral("paperTitle")).toString();
        record->paper.tabs.clear();
        for (const QJsonValue tab : tabs)
            record->paper.tabs << tab.toString();
        record->paper.sectionTitles.clear();
        for (const QJsonValue title : titles)
            record->paper.sectionTitles << title.toString();
        record->paper.sectionFullScores.clear();
        for (const QJsonValue full : fullScores)
            record->paper.sectionFullScores.push_back(full.toInt());
        record->slots.assign(std::size_t(slots.size()), SlotRecord{});
        record->sections.assign(std::size_t(sections.size()), 0);
    }
    if (slots.size() != qsizetype(record->slots.size()) ||
        sections.size() != qsizetype(record->sections.size()))
        return false;
    record->key = object.value(QStringLiteral("key")).toString();
    record->paper.identity = object.value(QStringLiteral("paper")).toString();
    record->startedAt = timeOf(object.value(QStringLiteral("startedAt")));
    record->scoredAt = timeOf(object.value(QStringLiteral("scoredAt"))).value_or(QDateTime());
    const QJsonValue limit = object.value(QStringLiteral("timeLimit"));
    record->timeLimit = limit.isDouble() ? std::optional<int>(limit.toInt()) : std::nullopt;
    const QJsonValue used = object.value(QStringLiteral("timeUsed"));
    record->timeUsed =
        used.isDouble() ? std::optional<qint64>(qint64(used.toDouble())) : std::nullopt;
    record->timedOut = object.value(QStringLiteral("timedOut")).toBool();
    record->total = object.value(QStringLiteral("total")).toInt();
    // An earlier run's attempt names no kind: a full one, sure of every answer, every slot open.
    record->retake = retakeOf(object.value(QStringLiteral("retake")));
    record->origin = record->retake ? object.value(QStringLiteral("origin")).toString() : QString();
    for (qsizetype s = 0; s < sections.size(); ++s)
        record->sections[std::size_t(s)] = sections.at(s).toInt();
    for (qsizetype n = 0; n < slots.size(); ++n) {
        const QJsonObject from = slots.at(n).toObject();
        SlotRecord &slot = record->slots[std::size_t(n)];
        slot.ticked.clear();
        for (const QJsonValue box : from.value(QStringLiteral("ticked")).toArray())
            slot.ticked << box.toInt();
        slot.scored = from.value(QStringLiteral("scored")).toBool();
        slot.points = from.value(QStringLiteral("points")).toInt();
        const QJsonValue change = from.value(QStringLiteral("lastChange"));
        slot.lastChange =
            change.isDouble() ? std::optional<qint64>(qint64(change.toDouble())) : std::nullopt;
        slot.unsure = from.value(QStringLiteral("unsure")).toBool(false);
        slot.open = from.value(QStringLiteral("open")).toBool(true);
    }
    return true;
}

} // namespace

QString fileFor(const QString &historyFile)
{
    return historyFile + QStringLiteral(".pending");
}

QByteArray toJson(const std::vector<AttemptRecord> &records)
{
    QJsonArray attempts;
    for (const AttemptRecord &record : records)
        attempts << recordJson(record);
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), formatVersion},
                                     {QStringLiteral("attempts"), attempts}})
        .toJson(QJsonDocument::Compact);
}

std::vector<AttemptRecord> fromJson(const QByteArray &json, QString *error)
{
    std::vector<AttemptRecord> records;
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().value(QStringLiteral("format")).toInt() != formatVersion) {
        *error = parsed.error != QJsonParseError::NoError
                     ? parsed.errorString()
                     : QStringLiteral("not a list of attempts");
        return records;
    }
    for (const QJsonValue value : document.object().value(QStringLiteral("attempts")).toArray()) {
        AttemptRecord record;
        if (!recordOfJson(value.toObject(), &record)) {
            *error = QStringLiteral("an attempt that is not whole");
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool save(const QString &path, const std::vector<AttemptRecord> &records, QString *error)
{
    if (records.empty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            *error = QStringLiteral("%1: could not be removed").arg(path);
            return false;
        }
        return true;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    // The answers are the student's own, as private as the history beside them.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray json = toJson(records);
    if (out.write(json) != json.size() || !out.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

std::vector<AttemptRecord> load(const QString &path, QString *error)
{
    QFile in(path);
    if (!in.exists())
        return {};
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, in.errorString());
        return {};
    }
    return fromJson(in.readAll(), error);
}

} // namespace varn::pending
