#include "ExamTime.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>

namespace varn {

namespace {

const QString minutesKey = QStringLiteral("exam/minutes");
const QString untimedValue = QStringLiteral("none");

} // namespace

std::optional<int> examtime::parseMinutes(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int minutes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '+' ||
        minutes < fewestMinutes || minutes > mostMinutes)
        return std::nullopt;
    return minutes;
}

const examtime::Choice *examtime::choiceFor(ExamTime time)
{
    for (const Choice &choice : choices) {
        if (choice.time == time)
            return &choice;
    }
    return nullptr;
}

ExamTimeSettings::ExamTimeSettings(QString filePath) : m_filePath(std::move(filePath)) {}

QString ExamTimeSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/varn/varn.conf");
}

ExamTime ExamTimeSettings::load() const
{
    const QSettings settings(m_filePath, QSettings::IniFormat);
    const QString stored = settings.value(minutesKey).toString();
    if (stored == untimedValue)
        return std::nullopt;
    const QByteArray digits = stored.toLatin1();
    return examtime::parseMinutes(std::string_view(digits.constData(), digits.size()))
        .value_or(examtime::designedMinutes);
}

bool ExamTimeSettings::save(ExamTime time) const
{
    // The folder is the user's own, as the desktop's configuration folders are.
    const QFileInfo file(m_filePath);
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.setValue(minutesKey, time ? QString::number(*time) : untimedValue);
    settings.sync();
    // A format error is the one met reading what was there before, which is now written over.
    return settings.status() != QSettings::AccessError;
}

} // namespace varn
