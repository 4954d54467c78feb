#include "ExamTime.h"

#include "Settings.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <type_traits>

namespace varn {

// The settings keep an exam time in the attempt's own terms.
static_assert(std::is_same_v<Settings::Minutes, ExamTime>);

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

namespace {

// What is stored, when it is a time a user may choose.
std::optional<ExamTime> choosable(std::optional<ExamTime> stored)
{
    if (!stored ||
        (*stored && (**stored < examtime::fewestMinutes || **stored > examtime::mostMinutes)))
        return std::nullopt;
    return stored;
}

} // namespace

ExamTime examtime::remembered(const Settings &settings)
{
    return choosable(settings.examTime()).value_or(designedMinutes);
}

std::vector<examtime::TimeItem> examtime::timeItems(std::optional<int> paperMinutes)
{
    std::vector<TimeItem> items;
    if (!paperMinutes) {
        for (const Choice &choice : choices)
            items.push_back({choice.time, choice.caption.toString(), choice.objectName.toString()});
        return items;
    }
    const auto times = [&](int tenths) {
        return std::clamp(int((*paperMinutes * tenths + 5) / 10), fewestMinutes, mostMinutes);
    };
    items.push_back({*paperMinutes, QStringLiteral("%1分（この問題の時間）").arg(*paperMinutes),
                     QStringLiteral("mnuTimePaper")});
    // Extra time that the limit of 600 minutes makes no longer than what comes before it is not
    // offered twice.
    for (const auto &[tenths, name, share] :
         {std::tuple(13, "mnuTimeExtra13", "1.3"), std::tuple(15, "mnuTimeExtra15", "1.5")}) {
        const int extra = times(tenths);
        if (extra > *items.back().time)
            items.push_back({extra,
                             QStringLiteral("%1分（%2倍）").arg(extra).arg(QLatin1String(share)),
                             QLatin1String(name)});
    }
    items.push_back({std::nullopt, QStringLiteral("時間制限なし"), QStringLiteral("mnuTimeNone")});
    return items;
}

ExamTime examtime::remembered(const Settings &settings, std::optional<int> paperMinutes,
                              const QString &paperId)
{
    if (!paperMinutes)
        return remembered(settings);
    return choosable(settings.examTimeFor(paperId)).value_or(*paperMinutes);
}

bool examtime::remember(const Settings &settings, std::optional<int> paperMinutes,
                        const QString &paperId, ExamTime time)
{
    return paperMinutes ? settings.setExamTimeFor(paperId, time) : settings.setExamTime(time);
}

} // namespace varn
