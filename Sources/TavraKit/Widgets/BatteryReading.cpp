/*
 * Cleans a power reading once, on the way in, and words it as a single status line. Because make
 * has already turned negative minutes into unknown, detail only has to ask whether a value is
 * there.
 */
#include "TavraKit/Widgets/BatteryReading.hpp"

#include "TavraKit/Widgets/WidgetText.hpp"

namespace tavras {

BatteryReading BatteryReading::make(double level, bool isCharging, bool isOnPower, std::optional<std::int64_t> minutesToEmpty,
    std::optional<std::int64_t> minutesToFull)
{
    auto const known = [](std::optional<std::int64_t> minutes) { return minutes && *minutes >= 0 ? minutes : std::nullopt; };
    // A NaN level is not above 0 and so reads as empty.
    double const clamped = level > 0 ? (level > 1 ? 1.0 : level) : 0.0;
    return { clamped, isCharging, isOnPower, known(minutesToEmpty), known(minutesToFull) };
}

std::string BatteryReading::detail() const
{
    // Charging is tested before external power, and the unknown case before the next branch reads
    // the minutes.
    if (isCharging && !minutesToFull)
        return "Charging";
    if (isCharging)
        return "Charging, " + WidgetText::duration(*minutesToFull) + " to full";
    if (isOnPower)
        return "On power";
    if (!minutesToEmpty)
        return "Working out time left";
    return WidgetText::duration(*minutesToEmpty) + " left";
}

}
