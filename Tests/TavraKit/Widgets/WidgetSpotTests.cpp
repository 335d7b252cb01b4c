/*
 * Fixes the valid range of a widget spot, its JSON form, and the stored words of the widget kinds.
 * Building and decoding both let out-of-range values through, so whoever holds a spot has to ask
 * isValid() before relying on it.
 */
#include "TavraKit/Widgets/WidgetSpot.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

TEST(WidgetSpot, ValidWithinTheDisplay)
{
    struct Case {
        char const* name;
        WidgetSpot spot;
        bool valid;
    };
    // Both ends of the range count as valid. NAN compares false with everything, so a check
    // written as "outside the range" would let it pass. A flag is two code points of four bytes
    // each, so 64 flags take 512 bytes and still fit the limit of 64.
    for (auto const& c : std::vector<Case> {
             { "corners", WidgetSpot::make(std::nullopt, 1.0, 0.0), true },
             { "past the right edge", WidgetSpot::make(std::nullopt, 1.0000001, 0.5), false },
             { "above the top", WidgetSpot::make(std::nullopt, 0.5, -0.01), false },
             { "not a number", WidgetSpot::make(std::nullopt, NAN, 0.5), false },
             { "64-character display", WidgetSpot::make(std::string(64, 'd'), 0.5, 0.5), true },
             { "65-character display", WidgetSpot::make(std::string(65, 'd'), 0.5, 0.5), false },
             // Characters as a person sees them, not bytes.
             { "64 flags", WidgetSpot::make([] { std::string s; for (int i = 0; i < 64; ++i) s += "\U0001F1EB\U0001F1F7"; return s; }(), 0.5, 0.5), true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.spot.isValid(), c.valid);
    }
}

TEST(WidgetSpot, FreeIsOnlyEverTrue)
{
    // make() turns an unset flag into an absent one, which keeps the "free" key out of the JSON.
    EXPECT_EQ(WidgetSpot::make("A", 0.1, 0.2).free, std::nullopt);
    EXPECT_EQ(WidgetSpot::make("A", 0.1, 0.2, true).free, true);
}

TEST(WidgetSpot, Coding)
{
    // The text is compared whole, so key order counts, as does leaving out absent keys.
    EXPECT_EQ(platform::encodeJson(WidgetSpot::make(std::nullopt, 0.25, 0.5)), R"({"x":0.25,"y":0.5})");
    EXPECT_EQ(platform::encodeJson(WidgetSpot::make("D1", 1, 0, true)), R"({"display":"D1","x":1,"y":0,"free":true})");
    // Ranges are the holder's to check, not the reader's.
    EXPECT_EQ(platform::decodeJson<WidgetSpot>(R"({"x":2,"y":0.5,"free":false})"), (WidgetSpot { std::nullopt, 2, 0.5, false }));
    // A missing x does not become 0, and a number given as text is not converted.
    test::expectDecodingFailure<WidgetSpot>(R"({"y":0.5})");
    test::expectDecodingFailure<WidgetSpot>(R"({"x":"0.5","y":0.5})");
}

TEST(WidgetKind, StoredWordsInOrder)
{
    // Stored data holds these words, so renaming a case changes what can be read back. Lookup
    // minds letter case: "Clock" finds nothing.
    auto const all = platform::allCases<WidgetKind>();
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(platform::rawValue(all.front()), "clock");
    EXPECT_EQ(platform::rawValue(WidgetKind::worldClocks), "worldClocks");
    EXPECT_EQ(platform::rawValue(WidgetKind::energyApps), "energyApps");
    EXPECT_EQ(platform::rawValue(all.back()), "nowPlaying");
    EXPECT_EQ(platform::fromRawValue<WidgetKind>("Clock"), std::nullopt);
}
