#include "ExamTime.h"

#include "Settings.h"

#include <charconv>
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

ExamTime examtime::remembered(const Settings &settings)
{
    const std::optional<ExamTime> stored = settings.examTime();
    if (!stored)
        return designedMinutes;
    if (*stored && (**stored < fewestMinutes || **stored > mostMinutes))
        return designedMinutes;
    return *stored;
}

} // namespace varn
