/*
 * Turns a health event into the moment that shows it, choosing symbol, title, text and tone by
 * kind.
 */
#include "TavraKit/Moments/HealthEvent.hpp"

#include "Platform/ByteCountText.hpp"

#include <algorithm>
#include <limits>

namespace tavras {

Moment HealthEvent::moment() const
{
    Moment m;
    switch (kind) {
    case Kind::chargingStarted:
        m = { MomentKind::battery, "bolt.fill", "Charging", std::to_string(percent) + "%", std::nullopt, std::nullopt, Moment::Tone::good };
        break;
    case Kind::batteryLow:
        m = { MomentKind::battery, "battery.25", "Battery low", std::to_string(percent) + "% left", std::nullopt, std::nullopt, Moment::Tone::critical };
        break;
    case Kind::diskAlmostFull: {
        // The count is passed on as signed, so a size above the int64 maximum is capped first; a
        // bare cast would make it negative.
        constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        auto const units = platform::ByteUnits::megabytes | platform::ByteUnits::gigabytes | platform::ByteUnits::terabytes;
        auto const text = platform::byteCountText(static_cast<std::int64_t>(std::min(freeBytes, largest)), units);
        m = { MomentKind::disk, "internaldrive.fill", "Disk almost full", text + " free", std::nullopt, std::nullopt, Moment::Tone::warning };
        break;
    }
    case Kind::charged:
        // The text is fixed because a charged event carries a percent of 0; HealthWatch raises it
        // from a level of 0.995, before a strict 100%.
        m = { MomentKind::battery, "battery.100.bolt", "Charged", "100%", std::nullopt, std::nullopt, Moment::Tone::good };
        break;
    }
    return m;
}

}
