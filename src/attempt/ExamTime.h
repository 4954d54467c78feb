#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace varn {

class Settings;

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

// A time offered as an item of its own in 試験時間, and how the program names it wherever it
// shows it.
struct Choice {
    ExamTime time;
    QStringView caption;    // the menu item's text
    QStringView objectName; // the menu item's
    QStringView shortText;  // an attempt's time limit, in the history's narrow column and its CSV
};

// The items of 試験時間 in their order: the designed minute, the real exam's time, the extra
// time most often granted (1.3 and 1.5 times, which say so wherever they are shown), and no
// limit. Any other number of minutes is chosen through その他, and reads as "N分".
inline constexpr std::array<Choice, 5> choices{{
    {1, u"1分", u"mnuTime1", u"1分"},
    {60, u"60分（本試験）", u"mnuTime60", u"60分（本試験）"},
    {78, u"78分（1.3倍）", u"mnuTime78", u"78分（1.3倍）"},
    {90, u"90分（1.5倍）", u"mnuTime90", u"90分（1.5倍）"},
    {std::nullopt, u"時間制限なし", u"mnuTimeNone", u"なし"},
}};
// No limit is always one of them: an untimed attempt finds its texts here.
static_assert(std::ranges::any_of(choices, [](const Choice &choice) { return !choice.time; }));

// The item of choices for a time, or none when it is chosen through その他.
const Choice *choiceFor(ExamTime time);

// One item of 試験時間 as a paper offers it.
struct TimeItem {
    ExamTime time;
    QString caption;
    QString objectName;
    bool operator==(const TimeItem &) const = default;
};

// The items of 試験時間 for a paper: the designed choices when it says no time of its own, else
// its own time, 1.3 and 1.5 times it as extra time (to the nearest minute, at most mostMinutes)
// and no limit. Any other time is chosen through その他, as always.
std::vector<TimeItem> timeItems(std::optional<int> paperMinutes);

// The exam time an attempt at a paper starts with: for a paper with a time of its own, the time
// chosen for it last, else its own; for any other, the time chosen last, else the designed
// minute. What is remembered that is not a time a user may choose is taken as nothing.
ExamTime remembered(const Settings &settings, std::optional<int> paperMinutes,
                    const QString &paperId);
// Keeps the time chosen for such a paper, where remembered finds it.
bool remember(const Settings &settings, std::optional<int> paperMinutes, const QString &paperId,
              ExamTime time);

// The exam time chosen last, as the settings remember it; the designed minute when none is
// remembered, or what is remembered is not a time a user may choose. The choice is kept with
// Settings::setExamTime.
ExamTime remembered(const Settings &settings);

} // namespace examtime

} // namespace varn
