#pragma once

#include "Platform/Calendar.hpp"
#include "Platform/Date.hpp"
#include "Platform/EnumTable.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The one-click system switches the app offers.
enum class QuickToggle { keepAwake, hideDesktopIcons, soundOutput };

constexpr platform::EnumTable<QuickToggle, 3> storedTexts(QuickToggle)
{
    return { "QuickToggle",
        { { { QuickToggle::keepAwake, "keepAwake" }, { QuickToggle::hideDesktopIcons, "hideDesktopIcons" }, { QuickToggle::soundOutput, "soundOutput" } } } };
}

std::string_view title(QuickToggle);
std::optional<std::string_view> detail(QuickToggle);
std::string_view symbol(QuickToggle);

// How long keep-awake lasts; stored as minutes, 0 until turned off.
enum class KeepAwakeLength { quarterHour = 15, hour = 60, twoHours = 120, fiveHours = 300, untilTurnedOff = 0 };

namespace KeepAwakeLengths {

inline constexpr std::array<KeepAwakeLength, 5> allCases { KeepAwakeLength::quarterHour, KeepAwakeLength::hour, KeepAwakeLength::twoHours,
    KeepAwakeLength::fiveHours, KeepAwakeLength::untilTurnedOff };

std::optional<KeepAwakeLength> fromRawValue(int minutes);
std::optional<int> minutes(KeepAwakeLength);
std::string_view title(KeepAwakeLength);
// "On until turned off", or "On until " and the end in the locale's short
// time, with its short date when it is not on the same day as `now`.
std::string status(std::optional<platform::Date> end, platform::Date now, platform::Calendar const& calendar, std::string_view localeID);

}

}
