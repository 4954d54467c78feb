#include "Explanations.h"

#include "ExamPaper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace varn {

namespace {

Explanations failed(const QString &why)
{
    return {{}, why};
}

QString nonEmptyString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

Explanations readExplanations(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("not JSON: %1 at byte %2")
                          .arg(parseError.errorString())
                          .arg(parseError.offset));
    const QJsonValue slots = document.object().value(QStringLiteral("slots"));
    if (!slots.isArray())
        return failed(QStringLiteral("no list of slots"));
    const QJsonArray entries = slots.toArray();
    if (entries.size() != ExamPaper::slotCount)
        return failed(
            QStringLiteral("%1 slots instead of %2").arg(entries.size()).arg(ExamPaper::slotCount));

    Explanations read;
    read.slots.reserve(ExamPaper::slotCount);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        SlotExplanation slot;
        slot.slot = entry.value(QStringLiteral("slot")).toInt(0);
        if (slot.slot != i + 1)
            return failed(QStringLiteral("entry %1 is not slot %1").arg(i + 1));
        slot.heading = nonEmptyString(entry, QStringLiteral("heading"));
        const QString explanation = nonEmptyString(entry, QStringLiteral("explanation"));
        slot.paragraphs = explanation.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (slot.heading.isEmpty() || slot.paragraphs.isEmpty())
            return failed(QStringLiteral("slot %1 has no heading or no explanation").arg(i + 1));
        const QJsonValue wrong = entry.value(QStringLiteral("wrong"));
        if (!wrong.isArray())
            return failed(QStringLiteral("slot %1 has no list of wrong choices").arg(i + 1));
        const QJsonArray reasons = wrong.toArray();
        for (const auto &value : reasons) {
            const QJsonObject choice = value.toObject();
            SlotExplanation::WrongChoice reason{choice.value(QStringLiteral("choice")).toInt(0),
                                                nonEmptyString(choice, QStringLiteral("text"))};
            if (reason.choice < 1 || reason.text.isEmpty())
                return failed(
                    QStringLiteral("slot %1 has a wrong choice without its reason").arg(i + 1));
            slot.wrong << reason;
        }
        read.slots.push_back(std::move(slot));
    }
    return read;
}

Explanations loadExplanations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Explanations unread = failed(file.errorString());
        qWarning("varn: cannot read %s: %s", qUtf8Printable(path), qUtf8Printable(unread.error));
        return unread;
    }
    Explanations read = readExplanations(file.readAll());
    if (!read.error.isEmpty())
        qWarning("varn: %s: %s", qUtf8Printable(path), qUtf8Printable(read.error));
    return read;
}

Explanations explanationsOf(const Paper &paper)
{
    Explanations read;
    read.slots.reserve(static_cast<std::size_t>(paper.slotCount()));
    for (const Paper::Section &section : paper.sections) {
        for (const Paper::Slot &slot : section.slots) {
            SlotExplanation explanation;
            explanation.slot = slot.key.number;
            explanation.heading = slot.heading.isEmpty()
                                      ? QStringLiteral("%1　%2").arg(section.title, slot.tab)
                                      : slot.heading;
            explanation.paragraphs = slot.explanation.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const auto &[choice, text] : slot.wrong)
                explanation.wrong.append({choice, text});
            read.slots.push_back(std::move(explanation));
        }
    }
    return read;
}

} // namespace varn
