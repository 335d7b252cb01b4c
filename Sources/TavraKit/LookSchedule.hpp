#pragma once

#include "Platform/Calendar.hpp"
#include "Platform/EnumTable.hpp"
#include "TavraKit/AutoSwitch.hpp"

#include <optional>
#include <string>

namespace tavras {

// The look in force by time of day or season, and when it next changes.
namespace LookSchedule {

enum class PartOfDay { morning, day, evening, night };
enum class Season { spring, summer, autumn, winter };

constexpr platform::EnumTable<PartOfDay, 4> storedTexts(PartOfDay)
{
    using enum PartOfDay;
    return { "PartOfDay", { { { morning, "morning" }, { day, "day" }, { evening, "evening" }, { night, "night" } } } };
}

constexpr platform::EnumTable<Season, 4> storedTexts(Season)
{
    using enum Season;
    return { "Season", { { { spring, "spring" }, { summer, "summer" }, { autumn, "autumn" }, { winter, "winter" } } } };
}

std::optional<std::string> lookID(AutoSwitch const& setting, platform::Date at, platform::Calendar const& calendar, AutoSwitch::Hemisphere hemisphere);
Season season(platform::Date at, platform::Calendar const& calendar, AutoSwitch::Hemisphere hemisphere);
std::optional<std::string> lookID(Season season, AutoSwitch const& setting);
// The first moment after `after` at which the look in force differs.
std::optional<platform::Date> nextChange(AutoSwitch const& setting, platform::Date after, platform::Calendar const& calendar, AutoSwitch::Hemisphere hemisphere);
// Only while the scene clock runs on real time.
std::optional<platform::Date> timerFireDate(platform::Date next, platform::Date clock, platform::Date real);
// The part whose look is in force; nothing when no part has a look.
std::optional<PartOfDay> partOfDay(AutoSwitch const& setting, platform::Date at, platform::Calendar const& calendar);
// The part the clock is in, whether or not it has a look.
PartOfDay clockPart(AutoSwitch const& setting, platform::Date at, platform::Calendar const& calendar);

}

}
