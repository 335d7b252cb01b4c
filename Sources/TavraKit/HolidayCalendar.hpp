#pragma once

#include "Platform/Calendar.hpp"
#include "TavraKit/EffectLayer.hpp"
#include "TavraKit/Holiday.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Which holiday a moment falls on, in the Gregorian form of the person's
// calendar, so that holidays keep their dates under any calendar.
namespace HolidayCalendar {

inline constexpr int newYearsEveStartHour = 18;

// Start included, end excluded.
struct Span {
    platform::Date start;
    platform::Date end;

    bool operator==(Span const&) const = default;
};

std::optional<Holiday> holiday(platform::Date on, platform::Calendar const& calendar);
std::vector<EffectLayer> effects(Holiday holiday);
std::optional<Span> span(Holiday holiday, platform::Date around, platform::Calendar const& calendar);
// One sentence telling the person what the holiday adds and for how long.
std::optional<std::string> note(platform::Date on, platform::Calendar const& calendar, std::function<std::string(EffectKind)> const& effectName);
// The next moment at which `holiday(on:)` may change.
platform::Date nextCheck(platform::Date after, platform::Calendar const& calendar);
platform::Calendar gregorianCalendar(platform::Calendar const& like);

}

}
