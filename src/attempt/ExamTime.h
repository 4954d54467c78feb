#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace varn {

// The time an attempt runs under: whole minutes, or none for no limit.
using ExamTime = std::optional<int>;

namespace examtime {

// The clock as the exam was designed: one minute.
inline constexpr int designedMinutes = 1;
// Any whole number of minutes from 1 to 600 may be chosen.
inline constexpr int fewestMinutes = 1;
inline constexpr int mostMinutes = 600;

// A number of minutes as a user writes it: decimal digits only, 1 to 600. Anything else is none.
std::optional<int> parseMinutes(std::string_view text);

} // namespace examtime

// The exam time chosen, remembered between runs in a settings file of its own.
class ExamTimeSettings {
public:
    explicit ExamTimeSettings(QString filePath);

    // $XDG_CONFIG_HOME/varn/varn.conf (~/.config/varn/ when it is unset).
    static QString defaultFilePath();

    // The choice stored; the designed minute when none is stored or what is stored is not a
    // choice the program offers.
    ExamTime load() const;
    // Stores the choice; the folder is made when first needed. False when it could not be kept.
    bool save(ExamTime time) const;

    const QString &filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace varn
