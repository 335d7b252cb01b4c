/*
 * Turns a weather report into a line of text and a symbol code into the name of a system symbol.
 * The two paths are separate: text() reads the temperature and summary fields, while
 * systemSymbolName() works on the code passed to it and does not look at the symbolCode field. It
 * leaves the parsing to WeatherMapping and then picks by precipitation first and by sky when there
 * is none.
 */
#include "TavraKit/ClockWeather.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/WeatherMapping.hpp"

namespace tavras {

std::string ClockWeather::text() const
{
    std::string result;
    for (auto const* part : { &temperature, &summary }) {
        if (!*part)
            continue;
        auto const piece = platform::trimmedSpacesAndTabs(**part);
        // A part of nothing but spaces is dropped before the separator is added, so "  " and
        // "Sunny" give "Sunny" with no leading space.
        if (piece.empty())
            continue;
        if (!result.empty())
            result += ' ';
        result += piece;
    }
    return result;
}

std::optional<std::string> ClockWeather::systemSymbolName(std::string_view symbolCode)
{
    auto const condition = WeatherMapping::condition(symbolCode);
    if (!condition)
        return std::nullopt;
    auto const lower = platform::lowercased(symbolCode);
    // Day or night is read from the code itself, in lower case, so a "_NIGHT" ending counts too.
    bool const night = lower.ends_with("_night");
    using P = WeatherCondition::Precipitation;
    using S = WeatherCondition::Sky;
    using St = WeatherCondition::Strength;
    if (auto const precipitation = condition->precipitation) {
        // The order of these tests decides the symbol: thunder wins over sleet, snow and strength.
        if (condition->hasThunder)
            return "cloud.bolt.rain.fill";
        if (*precipitation == P::sleet)
            return "cloud.sleet.fill";
        if (*precipitation == P::snow)
            return "cloud.snow.fill";
        // Showers come after sleet and snow, so those two keep one symbol by day and night, and
        // the strength of a shower is not shown.
        if (condition->isShowers)
            return night ? "cloud.moon.rain.fill" : "cloud.sun.rain.fill";
        switch (condition->strength) {
        case St::light:
            return "cloud.drizzle.fill";
        case St::normal:
            return "cloud.rain.fill";
        case St::heavy:
            return "cloud.heavyrain.fill";
        }
        return std::nullopt;
    }
    if (!condition->sky)
        return std::nullopt;
    switch (*condition->sky) {
    case S::clear:
        return night ? "moon.stars.fill" : "sun.max.fill";
    case S::fair:
    case S::partlyCloudy:
        return night ? "cloud.moon.fill" : "cloud.sun.fill";
    case S::cloudy:
        return "cloud.fill";
    case S::fog:
        return "cloud.fog.fill";
    }
    return std::nullopt;
}

}
