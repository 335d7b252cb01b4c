/*
 * Supplies the wording and symbol names for the one-click switches, and turns keep-awake lengths
 * into minutes, titles and a status line. Each result depends on the arguments alone. A length's
 * enum value is its number of minutes, so the conversions are casts, with 0 kept apart to mean no
 * end.
 */
#include "TavraKit/Tools/QuickToggle.hpp"

namespace tavras {

std::string_view title(QuickToggle toggle)
{
    switch (toggle) {
    case QuickToggle::keepAwake: return "Keep awake";
    case QuickToggle::hideDesktopIcons: return "Hide desktop icons";
    case QuickToggle::soundOutput: return "Sound output";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new toggle is left out above.
    return {};
}

std::optional<std::string_view> detail(QuickToggle toggle)
{
    if (toggle == QuickToggle::keepAwake)
        return "Keeps the Mac and its display from sleeping.";
    return std::nullopt;
}

std::string_view symbol(QuickToggle toggle)
{
    switch (toggle) {
    case QuickToggle::keepAwake: return "cup.and.saucer";
    case QuickToggle::hideDesktopIcons: return "eye.slash";
    case QuickToggle::soundOutput: return "speaker.wave.2";
    }
    return {};
}

// Only the listed lengths are accepted: 60 gives hour, 0 gives untilTurnedOff and 45 gives
// nothing.
std::optional<KeepAwakeLength> KeepAwakeLengths::fromRawValue(int minutes)
{
    for (auto length : allCases) {
        if (static_cast<int>(length) == minutes)
            return length;
    }
    return std::nullopt;
}

std::optional<int> KeepAwakeLengths::minutes(KeepAwakeLength length)
{
    // Without this check the cast below would return 0 minutes, which reads as a length that has
    // already run out.
    if (length == KeepAwakeLength::untilTurnedOff)
        return std::nullopt;
    return static_cast<int>(length);
}

std::string_view KeepAwakeLengths::title(KeepAwakeLength length)
{
    switch (length) {
    case KeepAwakeLength::quarterHour: return "For 15 Minutes";
    case KeepAwakeLength::hour: return "For 1 Hour";
    case KeepAwakeLength::twoHours: return "For 2 Hours";
    case KeepAwakeLength::fiveHours: return "For 5 Hours";
    case KeepAwakeLength::untilTurnedOff: return "Until Turned Off";
    }
    return {};
}

std::string KeepAwakeLengths::status(std::optional<platform::Date> end, platform::Date now, platform::Calendar const& calendar, std::string_view localeID)
{
    if (!end)
        return "On until turned off";
    using Style = platform::Calendar::TextStyle;
    // Calendar days are compared, not hours: at 23:30 an end at 00:30 is on another day, so its
    // date is shown.
    bool const sameDay = calendar.startOfDay(*end) == calendar.startOfDay(now);
    return "On until " + calendar.styledText(*end, sameDay ? Style::none : Style::shortStyle, Style::shortStyle, localeID);
}

}
