/*
 * Finds the moon's phase by counting mean months since a known new moon and keeping only the part
 * after the last whole one. Stage, name and illumination all follow from that fraction.
 */
#include "TavraKit/Widgets/MoonPhase.hpp"

#include <cmath>
#include <numbers>

namespace tavras {

MoonPhase MoonPhase::at(platform::Date date)
{
    double const x = date.secondsSince(referenceNewMoon) / 86'400.0 / synodicMonth;
    // Rounding down, not toward zero, keeps dates before the reference in range: -0.25 becomes
    // 0.75.
    return { x - std::floor(x) };
}

double MoonPhase::illumination() const { return (1 - std::cos(2 * std::numbers::pi * fraction)) / 2; }

MoonPhase::Stage MoonPhase::stage() const
{
    using enum Stage;
    // New moon straddles the wrap from 1 to 0, so it needs two tests; each later test relies on
    // the ones before it for its lower bound.
    if (fraction < 0.0339 || fraction >= 0.9661)
        return newMoon;
    if (fraction < 0.216)
        return waxingCrescent;
    if (fraction < 0.284)
        return firstQuarter;
    if (fraction < 0.466)
        return waxingGibbous;
    if (fraction < 0.534)
        return full;
    if (fraction < 0.716)
        return waningGibbous;
    if (fraction < 0.784)
        return lastQuarter;
    return waningCrescent;
}

std::string_view MoonPhase::name() const
{
    // Indexed by the stage's value, so the order must match the enum.
    static constexpr std::string_view names[] = { "New Moon", "Waxing Crescent", "First Quarter", "Waxing Gibbous", "Full Moon", "Waning Gibbous",
        "Last Quarter", "Waning Crescent" };
    return names[static_cast<int>(stage())];
}

}
