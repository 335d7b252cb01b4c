/*
 * Checks which weather places are accepted and how they are stored as JSON. Validity depends on
 * the length of the name and the range of both coordinates, while decoding depends on the keys and
 * their types.
 */
#include "TavraKit/WeatherPlace.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

TEST(WeatherPlace, Validity)
{
    auto const nan = std::numeric_limits<double>::quiet_NaN();
    std::string emoji;
    // Each emoji is three people joined by two zero-width joiners: five code points and 18 bytes
    // in UTF-8. The 120 of them take 2160 bytes and still pass, so the limit counts characters as
    // a reader sees them.
    for (int i = 0; i < 120; ++i)
        emoji += "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    struct Case {
        char const* label;
        WeatherPlace place;
        bool valid;
    };
    // Both ends of each range are included. Not-a-number needs its own rows because every ordered
    // comparison with it is false, so a test for "too large or too small" would let it through.
    for (auto const& c : std::vector<Case> {
             { "120 characters", { std::string(120, 'a'), 0, 0 }, true },
             { "121 characters", { std::string(121, 'a'), 0, 0 }, false },
             { "empty name", { "", 0, 0 }, false },
             { "blanks only", { "   ", 0, 0 }, true },
             { "120 emoji", { emoji, 0, 0 }, true },
             { "poles and date line", { "Edge", 90, 180 }, true },
             { "south pole, west date line", { "Edge", -90, -180 }, true },
             { "past the pole", { "Edge", 90.0001, 0 }, false },
             { "past the date line", { "Edge", 0, -180.5 }, false },
             { "latitude not a number", { "Edge", nan, 0 }, false },
             { "longitude not a number", { "Edge", 0, nan }, false },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.place.isValid(), c.valid);
    }
}

TEST(WeatherPlace, Coding)
{
    WeatherPlace const oslo { "Oslo", 59.91, 10.75 };
    EXPECT_EQ(platform::encodeJson(oslo), R"({"name":"Oslo","latitude":59.91,"longitude":10.75})");
    EXPECT_EQ(platform::decodeJson<WeatherPlace>(platform::encodeJson(oslo)), oslo);
    // All three keys are required, and a number written as text is refused, not converted.
    test::expectDecodingFailure<WeatherPlace>(R"({"name":"Oslo","latitude":59.91})");
    test::expectDecodingFailure<WeatherPlace>(R"({"name":"Oslo","latitude":"59.91","longitude":10.75})");
    test::expectDecodingFailure<WeatherPlace>(R"({"name":3,"latitude":59.91,"longitude":10.75})");
}
