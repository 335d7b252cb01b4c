/*
 * Describes a forecast as values that can be stored and compared. The sky and the kind of
 * precipitation have tables of stored texts, whereas strength is kept as a small integer that also
 * gives its order.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <compare>
#include <optional>

namespace tavras {

// What a forecast symbol says: something falling, or only a sky.
struct WeatherCondition {
    enum class Sky { clear, fair, partlyCloudy, cloudy, fog };
    enum class Precipitation { rain, sleet, snow };
    // The numbers matter beyond storage: WeatherMapping adds 1 for thunder and uses the sum as an
    // index into its intensities.
    enum class Strength { light = 0, normal = 1, heavy = 2 };

    // WeatherMapping looks at this first and consults the sky only when it is empty.
    std::optional<Precipitation> precipitation {};
    Strength strength = Strength::normal;
    bool isShowers = false;
    bool hasThunder = false;
    std::optional<Sky> sky {};

    bool operator==(WeatherCondition const&) const = default;
};

// The argument's value is not used; its type selects the overload, and so the table.
constexpr platform::EnumTable<WeatherCondition::Sky, 5> storedTexts(WeatherCondition::Sky)
{
    using S = WeatherCondition::Sky;
    return { "Sky", { { { S::clear, "clear" }, { S::fair, "fair" }, { S::partlyCloudy, "partlyCloudy" }, { S::cloudy, "cloudy" }, { S::fog, "fog" } } } };
}

constexpr platform::EnumTable<WeatherCondition::Precipitation, 3> storedTexts(WeatherCondition::Precipitation)
{
    using P = WeatherCondition::Precipitation;
    return { "Precipitation", { { { P::rain, "rain" }, { P::sleet, "sleet" }, { P::snow, "snow" } } } };
}

constexpr int rawValue(WeatherCondition::Strength strength) { return static_cast<int>(strength); }

constexpr std::optional<WeatherCondition::Strength> strengthFromRawValue(int raw)
{
    // Casting an unchecked number could give a strength that no branch handles, so -1 or 3 yields
    // nothing.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<WeatherCondition::Strength>(raw);
}

constexpr std::strong_ordering operator<=>(WeatherCondition::Strength a, WeatherCondition::Strength b)
{
    return rawValue(a) <=> rawValue(b);
}

}
