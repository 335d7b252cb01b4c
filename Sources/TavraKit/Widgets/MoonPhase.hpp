#pragma once

#include "Platform/Date.hpp"

#include <array>
#include <string_view>

namespace tavras {

// Where the moon is in its month: 0 at new moon, 0.5 at full moon.
struct MoonPhase {
    enum class Stage { newMoon, waxingCrescent, firstQuarter, waxingGibbous, full, waningGibbous, lastQuarter, waningCrescent };

    static constexpr double synodicMonth = 29.530588853;
    // The new moon of 6 January 2000, 18:14 UTC.
    static constexpr platform::Date referenceNewMoon = platform::Date::fromUnixTime(947'182'440);

    double fraction = 0;

    static MoonPhase at(platform::Date date);

    double age() const { return fraction * synodicMonth; }
    double illumination() const;
    bool isWaxing() const { return fraction < 0.5; }
    Stage stage() const;
    std::string_view name() const;

    bool operator==(MoonPhase const&) const = default;
};

constexpr std::array<MoonPhase::Stage, 8> allStages()
{
    using enum MoonPhase::Stage;
    return { newMoon, waxingCrescent, firstQuarter, waxingGibbous, full, waningGibbous, lastQuarter, waningCrescent };
}

}
