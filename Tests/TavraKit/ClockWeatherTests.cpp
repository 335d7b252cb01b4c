/*
 * Tables of inputs check how temperature and summary become one display line, and how a weather
 * code picks a symbol name.
 */
#include "TavraKit/ClockWeather.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ClockWeather, DisplayLine)
{
    struct Case {
        std::optional<std::string> temperature, summary;
        std::string text;
    };
    // The rows fit joining the parts with one space first and trimming the ends afterwards.
    // "12°\n" and "Rain" therefore keep the inner newline, while trimming each part first would
    // give "12° Rain".
    Case const cases[] = {
        { " 12° ", std::nullopt, "12°" },
        { std::nullopt, "Rain", "Rain" },
        { "12°", "Rain", "12° Rain" },
        { "", "", "" },
        { "\t", " ", "" },
        { std::nullopt, std::nullopt, "" },
        { "12°\n", "Rain", "12°\n Rain" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        ClockWeather const weather { c.temperature, c.summary, "clearsky_day" };
        EXPECT_EQ(weather.text(), c.text);
        EXPECT_EQ(weather.isEmpty(), c.text.empty());
    }
}

TEST(ClockWeather, SymbolNames)
{
    struct Case {
        std::string code;
        std::optional<std::string> symbol;
    };
    // Several known words can occur in one code, so these rows fix which wins: thunder beats heavy
    // rain, and snow beats both showers and night. Letter case does not matter, and an unknown or
    // empty code gives nullopt.
    Case const cases[] = {
        { "heavyrainandthunder", "cloud.bolt.rain.fill" },
        { "lightsnowshowers_night", "cloud.snow.fill" },
        { "sleet", "cloud.sleet.fill" },
        { "rainshowers_night", "cloud.moon.rain.fill" },
        { "rainshowers_day", "cloud.sun.rain.fill" },
        { "lightrain", "cloud.drizzle.fill" },
        { "rain", "cloud.rain.fill" },
        { "heavyrain", "cloud.heavyrain.fill" },
        { "clearsky_night", "moon.stars.fill" },
        { "clearsky_day", "sun.max.fill" },
        { "partlycloudy_polartwilight", "cloud.sun.fill" },
        { "FAIR_NIGHT", "cloud.moon.fill" },
        { "cloudy", "cloud.fill" },
        { "fog", "cloud.fog.fill" },
        { "hail", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ClockWeather::systemSymbolName(c.code), c.symbol);
    }
}
