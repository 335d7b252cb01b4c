/*
 * Checks the desktop clock's JSON form and where its card lands on a display. A missing or null
 * key takes its default, but a present value of the wrong kind fails the whole read. Placement
 * turns a named position, a card size and a margin into fractions of the display, with y counted
 * from the top. The usable area decides where the card goes, and the full display is what the
 * fractions refer to.
 */
#include "TavraKit/DesktopClock.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Position = DesktopClock::Position;

TEST(DesktopClock, EveryKeyHasADefault)
{
    auto const clock = platform::decodeJson<DesktopClock>("{}");
    EXPECT_EQ(clock, DesktopClock {});
    EXPECT_EQ(clock.style, DesktopClock::Style::rounded);
    EXPECT_EQ(clock.position, Position::center);
    EXPECT_EQ(clock.color, RGBAColor::white);
    EXPECT_EQ(clock.size, 1);
    EXPECT_TRUE(clock.showsDate);
    EXPECT_EQ(clock.uses24Hour, std::nullopt);
    EXPECT_FALSE(clock.showsWeather);
    // An unset uses24Hour is left out instead of being written as null, so it stays unset when
    // read back.
    EXPECT_EQ(platform::encodeJson(clock), R"({"style":"rounded","position":"center","color":"#FFFFFF","size":1,"showsDate":true,"showsWeather":false})");
    EXPECT_EQ(platform::decodeJson<DesktopClock>(R"({"style":null,"position":null,"color":null,"size":null,"showsDate":null,"uses24Hour":null,"showsWeather":null})"), DesktopClock {});
}

TEST(DesktopClock, ReadsWhatIsThereAndKeepsTheSize)
{
    auto const json = R"({"style":"pixel","position":"topRight","color":"#FFD6E4","size":5,"showsDate":false,"uses24Hour":false,"showsWeather":true})";
    auto const clock = platform::decodeJson<DesktopClock>(json);
    // The hex pairs D6 and E4 are 214 and 228, and a colour without an alpha pair is opaque. The
    // size of 5 is not clamped.
    EXPECT_EQ(clock, (DesktopClock { DesktopClock::Style::pixel, Position::topRight, { 255, 214, 228, 255 }, 5, false, false, true }));
    EXPECT_EQ(platform::encodeJson(clock), json);
}

TEST(DesktopClock, WrongValuesFailInsteadOfDefaulting)
{
    // Words are matched with case, and the message names the type and the word found.
    test::expectDecodingFailure<DesktopClock>(R"({"position":"TOPLEFT"})", "No Position \"TOPLEFT\"");
    test::expectDecodingFailure<DesktopClock>(R"({"style":"gothic"})", "No Style \"gothic\"");
    test::expectDecodingFailure<DesktopClock>(R"({"color":"white"})");
    test::expectDecodingFailure<DesktopClock>(R"({"size":"1"})");
    // A number does not pass for a truth value, nor a text for a number, as the neighbouring lines
    // check.
    test::expectDecodingFailure<DesktopClock>(R"({"showsDate":1})");
    test::expectDecodingFailure<DesktopClock>(R"({"uses24Hour":"yes"})");
    // An empty array is not an empty object, so it does not give the defaults.
    test::expectDecodingFailure<DesktopClock>("[]");
}

TEST(DesktopClock, PlacesTheCardOnTheDisplay)
{
    DockRect const screen { 0, 0, 1000, 800 };
    DesktopClock::Card const card { 200, 100 };
    struct Case {
        Position position;
        double x;
        double y;
    };
    // With a margin of 20, left is 20 / 1000 and right is (1000 - 200 - 20) / 1000 = 0.78. The
    // middle row is (800 - 100) / 2 / 800 = 0.4375 and the bottom row (800 - 100 - 20) / 800 =
    // 0.85.
    for (auto const& c : std::vector<Case> {
             { Position::topLeft, 0.02, 0.025 },
             { Position::top, 0.4, 0.025 },
             { Position::topRight, 0.78, 0.025 },
             { Position::center, 0.4, 0.4375 },
             { Position::bottomLeft, 0.02, 0.85 },
             { Position::bottom, 0.4, 0.85 },
             { Position::bottomRight, 0.78, 0.85 },
         }) {
        SCOPED_TRACE(platform::rawValue(c.position));
        auto const placed = spot(c.position, card, screen, screen, 20);
        EXPECT_DOUBLE_EQ(placed.x, c.x);
        EXPECT_DOUBLE_EQ(placed.y, c.y);
        // The result names no display and leaves free unset, so the caller has to add the display.
        EXPECT_EQ(placed.display, std::nullopt);
        EXPECT_EQ(placed.free, std::nullopt);
    }
}

TEST(DesktopClock, PlacementClampsAndMeasuresFromTheDisplay)
{
    // A second display above the first, its area short of a menu bar.
    DockRect const display { 1000, 800, 2000, 1000 };
    // The area's top is at 1775 and the display's at 1800. The 25 between them and the margin of
    // 25 make 50 / 1000 = 0.05 from the top, and x is 25 / 2000.
    DockRect const area { 1000, 800, 2000, 975 };
    auto const placed = spot(Position::topLeft, { 300, 100 }, area, display, 25);
    EXPECT_DOUBLE_EQ(placed.x, 0.0125);
    EXPECT_DOUBLE_EQ(placed.y, 0.05);

    DockRect const screen { 0, 0, 1000, 800 };
    // A card wider than the screen would start at (1000 - 1400) / 2 = -200, so the fraction is
    // held at 0. The next line does the same for a card that is too tall.
    EXPECT_EQ(spot(Position::center, { 1400, 100 }, screen, screen, 20).x, 0);
    EXPECT_EQ(spot(Position::bottom, { 200, 900 }, screen, screen, 20).y, 0);

    DockRect const sliver { 0, 0, 1, 1 };
    // The area is larger than the display, so x comes to 3 / 1 and is held at 1.
    auto const onSliver = spot(Position::bottomRight, { 0, 0 }, { 0, 0, 3, 3 }, sliver, 0);
    EXPECT_EQ(onSliver.x, 1);
    EXPECT_EQ(onSliver.y, 1);
}
