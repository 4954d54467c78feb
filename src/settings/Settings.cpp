#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace varn {

namespace {

// The keys, as every version has written them.
const QString examMinutesKey = QStringLiteral("exam/minutes");
const QString paperIdKey = QStringLiteral("paper/id");
const QString paperTitleKey = QStringLiteral("paper/title");
const QString paperPathKey = QStringLiteral("paper/path");
// A paper's own time is remembered by its id (lower-case letters, digits and '-': a key as it is).
const QString paperMinutesGroup = QStringLiteral("paper-minutes/");

// No time limit, where a number of minutes would stand.
const QString untimedValue = QStringLiteral("none");

} // namespace

Settings::Settings(QString filePath) : m_filePath(std::move(filePath)) {}

QString Settings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/varn/varn.conf");
}

std::optional<Settings::Minutes> Settings::examTime() const
{
    return minutesAt(examMinutesKey);
}

bool Settings::setExamTime(Minutes time) const
{
    return setMinutesAt(examMinutesKey, time);
}

std::optional<Settings::Minutes> Settings::examTimeFor(const QString &paperId) const
{
    return minutesAt(paperMinutesGroup + paperId);
}

bool Settings::setExamTimeFor(const QString &paperId, Minutes time) const
{
    return setMinutesAt(paperMinutesGroup + paperId, time);
}

std::optional<RememberedPaper> Settings::paper() const
{
    if (m_filePath.isEmpty())
        return std::nullopt;
    const QSettings settings(m_filePath, QSettings::IniFormat);
    RememberedPaper paper{settings.value(paperIdKey).toString(),
                          settings.value(paperTitleKey).toString(),
                          settings.value(paperPathKey).toString()};
    if (paper.id.isEmpty())
        return std::nullopt;
    return paper;
}

bool Settings::setPaper(const RememberedPaper &paper) const
{
    return write(
        {{paperIdKey, paper.id}, {paperTitleKey, paper.title}, {paperPathKey, paper.path}});
}

std::optional<Settings::Minutes> Settings::minutesAt(const QString &key) const
{
    if (m_filePath.isEmpty())
        return std::nullopt;
    const QSettings settings(m_filePath, QSettings::IniFormat);
    const QString stored = settings.value(key).toString();
    if (stored == untimedValue)
        return std::optional<Minutes>(std::in_place, std::nullopt);
    // Digits only: no sign, no space, as the program writes them.
    if (stored.isEmpty() ||
        !std::ranges::all_of(stored, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool isNumber = false;
    const int minutes = stored.toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return Minutes(minutes);
}

bool Settings::setMinutesAt(const QString &key, Minutes time) const
{
    return write({{key, time ? QString::number(*time) : untimedValue}});
}

bool Settings::write(std::initializer_list<std::pair<QString, QString>> values) const
{
    if (m_filePath.isEmpty())
        return true;
    // The folder is the user's own, as the desktop's configuration folders are.
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    QSettings settings(m_filePath, QSettings::IniFormat);
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
    settings.sync();
    // A format error is the one met reading what was there before, which is now written over.
    return settings.status() != QSettings::AccessError;
}

} // namespace varn
