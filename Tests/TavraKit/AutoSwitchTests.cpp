/*
 * Checks the setting that switches looks by time of day or by season: its JSON form, how faulty
 * JSON is read, how a look is removed from it and which hemisphere's seasons apply. Decoding is
 * forgiving for single keys, where a bad value falls back to its default without harming the
 * others, but strict about the document being an object. Start times are clamped to 0 to 1439, the
 * minutes of a day.
 */
#include "TavraKit/AutoSwitch.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Mode = AutoSwitch::Mode;
using Hemisphere = AutoSwitch::Hemisphere;

TEST(AutoSwitch, DefaultsAndTheirJson)
{
    AutoSwitch const defaults;
    EXPECT_EQ(platform::decodeJson<AutoSwitch>("{}"), defaults);
    // Looks that are not set are left out of the JSON entirely and not written as null. The
    // default starts, in minutes after midnight, are 6:00, 9:00, 18:00 and 21:00.
    EXPECT_EQ(platform::encodeJson(defaults), R"({"mode":"off","morningStart":360,"dayStart":540,"eveningStart":1080,"nightStart":1260})");

    // The start times are deliberately out of order and two are equal: the round trip must keep
    // them as they are, without sorting or separating them.
    AutoSwitch full { Mode::season, "m", "d", "e", "n", 0, 1439, 700, 700, "sp", "su", "au", "wi" };
    EXPECT_EQ(platform::encodeJson(full),
        R"({"mode":"season","morningLookID":"m","dayLookID":"d","eveningLookID":"e","nightLookID":"n","morningStart":0,"dayStart":1439,)"
        R"("eveningStart":700,"nightStart":700,"springLookID":"sp","summerLookID":"su","autumnLookID":"au","winterLookID":"wi"})");
    EXPECT_EQ(platform::decodeJson<AutoSwitch>(platform::encodeJson(full)), full);
}

TEST(AutoSwitch, DecodingFallsBackKeyByKey)
{
    struct Case {
        char const* json;
        AutoSwitch expected;
    };
    // Builds an expected value by changing only the named fields of a default setting, so every
    // field a case does not mention is checked against its default too.
    auto with = [](auto change) {
        AutoSwitch value;
        change(value);
        return value;
    };
    // An unknown mode or one of the wrong type becomes off, while the look beside it is still
    // read. Numbers out of range are clamped, even 1e12, which would overflow a 32-bit integer.
    // 600.0 is accepted as a whole number, but 600.5 and the text "600" give the default.
    for (auto const& c : std::vector<Case> {
             { R"({"mode":"weekly","dayLookID":"D"})", with([](auto& v) { v.dayLookID = "D"; }) },
             { R"({"mode":1,"nightLookID":"N"})", with([](auto& v) { v.nightLookID = "N"; }) },
             { R"({"mode":"timeOfDay"})", with([](auto& v) { v.mode = Mode::timeOfDay; }) },
             { R"({"morningStart":-5,"nightStart":5000})", with([](auto& v) { v.morningStart = 0; v.nightStart = 1439; }) },
             { R"({"eveningStart":1e12})", with([](auto& v) { v.eveningStart = 1439; }) },
             { R"({"dayStart":"600"})", {} },
             { R"({"dayStart":600.5})", {} },
             { R"({"dayStart":600.0})", with([](auto& v) { v.dayStart = 600; }) },
             { R"({"springLookID":7,"winterLookID":null,"extra":true})", {} },
         }) {
        SCOPED_TRACE(c.json);
        auto const read = platform::decodeJson<AutoSwitch>(c.json);
        EXPECT_EQ(read, c.expected);
        // A look of the wrong type must end up unset, not as empty text, so its key disappears
        // when written again.
        EXPECT_EQ(platform::encodeJson(read).find("springLookID"), std::string::npos);
    }
    test::expectDecodingFailure<AutoSwitch>("[]");
    test::expectDecodingFailure<AutoSwitch>("\"season\"");
}

TEST(AutoSwitch, ForgettingALookClearsEverySlotThatNamesIt)
{
    // The autumn slot holds a capital X and must survive, because looks are matched by exact case.
    AutoSwitch setting { Mode::timeOfDay, "x", "y", std::nullopt, std::nullopt, 300, 600, 900, 1200, std::nullopt, std::nullopt, "X", "x" };
    auto const forgotten = setting.forgettingLook("x");
    auto expected = setting;
    expected.morningLookID.reset();
    expected.winterLookID.reset();
    EXPECT_EQ(forgotten, expected);
    // No time-of-day look is left after this second removal, yet the mode stays on and is not
    // switched to off.
    EXPECT_EQ(forgotten.forgettingLook("y").mode, Mode::timeOfDay);
}

TEST(AutoSwitch, ResolvesTheHemisphere)
{
    struct Case {
        char const* label;
        std::optional<WeatherPlace> place;
        std::optional<std::string> region;
        Hemisphere expected;
    };
    // A known place decides by the sign of its latitude, with 0 counted as north, and the region
    // is consulted only without a place. Region codes match in either case, and without any
    // information the answer is north.
    for (auto const& c : std::vector<Case> {
             { "southern place beats a northern region", WeatherPlace { "Cape Town", -33.9, 18.4 }, "NO", Hemisphere::south },
             { "northern place beats a southern region", WeatherPlace { "Oslo", 59.9, 10.7 }, "AU", Hemisphere::north },
             { "the equator is north", WeatherPlace { "Quito", 0, -78.5 }, "AU", Hemisphere::north },
             { "lower-case southern region", std::nullopt, "au", Hemisphere::south },
             { "region outside the set", std::nullopt, "NO", Hemisphere::north },
             { "nothing given", std::nullopt, std::nullopt, Hemisphere::north },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AutoSwitch::resolveHemisphere(c.place, c.region), c.expected);
    }
}
