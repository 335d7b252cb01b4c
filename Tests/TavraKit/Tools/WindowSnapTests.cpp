/*
 * Checks where a window goes when it is snapped: the names and default keys of the positions, the
 * frame each one gives within a display's visible area, and which display comes next. Heights
 * count upwards, so a top half has the larger minY. The window's present frame matters too,
 * because halves step through other widths or heights when repeated and centring keeps the
 * window's size. Tests of the plain areas therefore pass in a window that sits on none of them.
 */
#include "TavraKit/Tools/WindowSnap.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using enum SnapPosition;
using M = HotKeyCombo::Modifiers;

namespace {

ScreenRect const desk { 0, 0, 1440, 875 };
// Matches no half or third of the areas used below, so a half gives its first result and does not
// move on in its cycle.
ScreenRect const elsewhere { 300, 200, 500, 400 };

// Adds no tolerance of its own, and prints the actual numbers when the comparison fails.
void expectRect(ScreenRect const& got, ScreenRect const& want)
{
    EXPECT_EQ(got, want) << got.minX << ", " << got.minY << ", " << got.width << ", " << got.height;
}

}

TEST(SnapPosition, NamesTitlesAndKeys)
{
    auto const all = platform::allCases<SnapPosition>();
    // The number of positions and the two ends of the list are pinned, so adding one or moving an
    // end shows up here.
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all.front(), leftHalf);
    EXPECT_EQ(all.back(), previousDisplay);
    EXPECT_EQ(platform::fromRawValue<SnapPosition>("leftHalf"), leftHalf);
    // Raw names are matched with their case, both here and when decoding.
    EXPECT_EQ(platform::fromRawValue<SnapPosition>("LeftHalf"), std::nullopt);
    EXPECT_EQ(platform::encodeJson(centreThird), "\"centreThird\"");
    EXPECT_EQ(platform::decodeJson<SnapPosition>("\"previousDisplay\""), previousDisplay);
    test::expectDecodingFailure<SnapPosition>("\"Maximize\"");

    struct Case {
        SnapPosition position;
        char const* title;
        std::uint16_t key;
    };
    // Left half shares key 123 with previous display, and right half shares 124 with next display.
    // The additional command modifier on the display moves is what keeps those shortcuts apart.
    for (auto const& c : std::vector<Case> {
             { leftHalf, "Left half", 123 }, { rightHalf, "Right half", 124 }, { topHalf, "Top half", 126 }, { bottomHalf, "Bottom half", 125 },
             { topLeft, "Top left quarter", 32 }, { topRight, "Top right quarter", 34 }, { bottomLeft, "Bottom left quarter", 38 },
             { bottomRight, "Bottom right quarter", 40 }, { firstThird, "First third", 2 }, { centreThird, "Centre third", 3 },
             { lastThird, "Last third", 5 }, { firstTwoThirds, "First two thirds", 14 }, { lastTwoThirds, "Last two thirds", 17 },
             { maximize, "Fill the screen", 36 }, { centre, "Centre", 8 }, { nextDisplay, "Next display", 124 }, { previousDisplay, "Previous display", 123 },
         }) {
        SCOPED_TRACE(platform::rawValue(c.position));
        EXPECT_EQ(title(c.position), c.title);
        auto const combo = defaultCombo(c.position);
        EXPECT_EQ(combo.keyCode, c.key);
        bool const moves = c.position == nextDisplay || c.position == previousDisplay;
        EXPECT_EQ(movesBetweenDisplays(c.position), moves);
        EXPECT_EQ(combo.modifiers, (moves ? M { M::control, M::option, M::command } : M { M::control, M::option }));
        EXPECT_EQ(combo.keyLabel, std::nullopt);
        EXPECT_TRUE(combo.isValid());
    }
    // Control and option make up 3 of this, and command adds 8. The number is what a stored hot
    // key contains, so it must not shift.
    EXPECT_EQ(defaultCombo(nextDisplay).modifiers.rawValue, 11);
}

TEST(WindowSnap, BasicFrames)
{
    ScreenRect const odd { 10, 20, 1001, 601 };
    ScreenRect const portrait { 0, 0, 1080, 1920 };
    ScreenRect const square { 0, 0, 900, 900 };
    // Expected values multiply by these fractions, because 1001 * third and 1001 / 3 may differ in
    // the last bit, which an exact comparison would notice.
    double const third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    struct Case {
        char const* name;
        SnapPosition position;
        ScreenRect visible;
        ScreenRect expected;
    };
    // Nothing is rounded to whole points: half of 1001 is 500.5, so the right half starts at 10 +
    // 500.5. Thirds are columns when the area is at least as wide as it is high, which includes
    // the square, and rows otherwise. Rows count from the top, so the first third of a height of
    // 1920 starts at 1280.
    for (auto const& c : std::vector<Case> {
             { "left", leftHalf, odd, { 10, 20, 500.5, 601 } },
             { "right of an odd width", rightHalf, odd, { 510.5, 20, 500.5, 601 } },
             { "top", topHalf, odd, { 10, 320.5, 1001, 300.5 } },
             { "bottom", bottomHalf, odd, { 10, 20, 1001, 300.5 } },
             { "top left", topLeft, odd, { 10, 320.5, 500.5, 300.5 } },
             { "top right", topRight, odd, { 510.5, 320.5, 500.5, 300.5 } },
             { "bottom left", bottomLeft, odd, { 10, 20, 500.5, 300.5 } },
             { "bottom right", bottomRight, odd, { 510.5, 20, 500.5, 300.5 } },
             { "maximize", maximize, odd, odd },
             { "first third columns", firstThird, odd, { 10, 20, 1001 * third, 601 } },
             { "centre third columns", centreThird, odd, { 10 + 1001 * third, 20, 1001 * third, 601 } },
             { "last third columns", lastThird, odd, { 10 + 1001 * twoThirds, 20, 1001 * third, 601 } },
             { "first two thirds columns", firstTwoThirds, odd, { 10, 20, 1001 * twoThirds, 601 } },
             { "last two thirds columns", lastTwoThirds, odd, { 10 + 1001 * third, 20, 1001 * twoThirds, 601 } },
             { "first third rows", firstThird, portrait, { 0, 1280, 1080, 640 } },
             { "centre third rows", centreThird, portrait, { 0, 640, 1080, 640 } },
             { "last third rows", lastThird, portrait, { 0, 0, 1080, 640 } },
             { "first two thirds rows", firstTwoThirds, portrait, { 0, 640, 1080, 1280 } },
             { "last two thirds rows", lastTwoThirds, portrait, { 0, 0, 1080, 1280 } },
             { "square takes columns", firstThird, square, { 0, 0, 300, 900 } },
         }) {
        SCOPED_TRACE(c.name);
        expectRect(WindowSnap::frame(c.position, elsewhere, c.visible), c.expected);
    }
}

TEST(WindowSnap, KeepingTheWindowSize)
{
    // All three positions centre the window in the area given, so the caller picks the display by
    // passing its visible area. The spare room is halved: (1440 - 800) / 2 = 320 and (875 - 600) /
    // 2 = 137.5. Width and height are limited separately: 3000 by 100 becomes 1440 wide but stays
    // 100 high, at 50 + 775 / 2 = 437.5.
    for (auto position : { centre, nextDisplay, previousDisplay }) {
        SCOPED_TRACE(platform::rawValue(position));
        expectRect(WindowSnap::frame(position, { 5, 5, 800, 600 }, desk), { 320, 137.5, 800, 600 });
        expectRect(WindowSnap::frame(position, { -50, 9, 3000, 2000 }, desk), desk);
        expectRect(WindowSnap::frame(position, { 0, 0, 3000, 100 }, { 100, 50, 1440, 875 }), { 100, 437.5, 1440, 100 });
    }
}

TEST(WindowSnap, HalvesCycleThroughThirds)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* name;
        SnapPosition position;
        ScreenRect window;
        ScreenRect expected;
    };
    // The cycle has no stored state; the step is read off the window's present frame. A width of
    // 720 leads to 960, then 480, then 720 again. Up to 4 points of deviation still count as a
    // match, since a window may not take the exact size; 4.5 points or NaN restart at the half.
    // The outer edge stays put: right two thirds begin at 1440 - 960 = 480, and top halves grow
    // downwards from 875.
    for (auto const& c : std::vector<Case> {
             { "left from elsewhere", leftHalf, elsewhere, { 0, 0, 720, 875 } },
             { "left half to two thirds", leftHalf, { 2, -3, 720, 875 }, { 0, 0, 960, 875 } },
             { "two thirds to one third", leftHalf, { 0, 0, 960, 875 }, { 0, 0, 480, 875 } },
             { "one third back to the half", leftHalf, { 0, 0, 480, 875 }, { 0, 0, 720, 875 } },
             { "4 points off still cycles", leftHalf, { 0, 0, 724, 871 }, { 0, 0, 960, 875 } },
             { "4.5 points off does not", leftHalf, { 0, 0, 724.5, 875 }, { 0, 0, 720, 875 } },
             { "NaN never matches", leftHalf, { nan, 0, 720, 875 }, { 0, 0, 720, 875 } },
             { "right half to two thirds", rightHalf, { 720, 0, 720, 875 }, { 480, 0, 960, 875 } },
             { "right two thirds to one third", rightHalf, { 480, 0, 960, 875 }, { 960, 0, 480, 875 } },
             { "top half to two thirds", topHalf, { 0, 437.5, 1440, 437.5 }, { 0, 875 - 1750.0 / 3, 1440, 1750.0 / 3 } },
             { "top two thirds to one third", topHalf, { 0, 875 - 1750.0 / 3, 1440, 1750.0 / 3 }, { 0, 875 - 875.0 / 3, 1440, 875.0 / 3 } },
             { "bottom half to two thirds", bottomHalf, { 0, 0, 1440, 437.5 }, { 0, 0, 1440, 1750.0 / 3 } },
             { "bottom one third to half", bottomHalf, { 0, 0, 1440, 875.0 / 3 }, { 0, 0, 1440, 437.5 } },
             { "quarters do not cycle", topLeft, { 0, 437.5, 720, 437.5 }, { 0, 437.5, 720, 437.5 } },
             { "maximize does not cycle", maximize, desk, desk },
         }) {
        SCOPED_TRACE(c.name);
        expectRect(WindowSnap::frame(c.position, c.window, desk), c.expected);
    }
}

TEST(WindowSnap, NeighboursMeetWithoutGaps)
{
    // Odd sizes and a negative origin make the fractions awkward on purpose. Shared edges are
    // compared for exact equality, so a neighbour that worked out the same edge by a different sum
    // could miss by the last bit and fail.
    for (auto const& visible : { ScreenRect { 13, 7, 1001, 777 }, ScreenRect { -1080, 33, 1079, 1917 } }) {
        auto f = [&](SnapPosition p) { return WindowSnap::frame(p, elsewhere, visible); };
        EXPECT_EQ(f(leftHalf).maxX(), f(rightHalf).minX);
        EXPECT_EQ(f(rightHalf).maxX(), visible.maxX());
        EXPECT_EQ(f(bottomHalf).maxY(), f(topHalf).minY);
        EXPECT_EQ(f(topHalf).maxY(), visible.maxY());
        EXPECT_EQ(f(topLeft).maxX(), f(topRight).minX);
        EXPECT_EQ(f(bottomLeft).maxY(), f(topLeft).minY);
        EXPECT_EQ(f(bottomRight).maxY(), f(topRight).minY);
        // The same test that decides between columns and rows: the first area is checked along x,
        // the second, 1079 by 1917, along y.
        if (visible.width >= visible.height) {
            EXPECT_EQ(f(firstThird).maxX(), f(centreThird).minX);
            EXPECT_EQ(f(centreThird).maxX(), f(lastThird).minX);
            EXPECT_EQ(f(firstTwoThirds).maxX(), f(lastThird).minX);
            EXPECT_EQ(f(firstThird).maxX(), f(lastTwoThirds).minX);
        } else {
            // In rows the last third lies at the bottom, so the order along y is last, centre,
            // first, the reverse of the columns.
            EXPECT_EQ(f(lastThird).maxY(), f(centreThird).minY);
            EXPECT_EQ(f(centreThird).maxY(), f(firstThird).minY);
            EXPECT_EQ(f(lastTwoThirds).maxY(), f(firstThird).minY);
            EXPECT_EQ(f(lastThird).maxY(), f(firstTwoThirds).minY);
        }
    }
}

TEST(WindowSnap, NeighbouringDisplays)
{
    struct Case {
        std::ptrdiff_t index, count;
        bool forward;
        // Holds the index of the display to go to, or nothing if there is no other display or the
        // starting index is not one of the displays.
        std::optional<std::size_t> expected;
    };
    // Stepping wraps at both ends: forward from 2 of 3 gives 0, back from 0 gives 2. With a single
    // display the wrap would lead back to itself, which counts as no neighbour. An index of 3 of 3
    // or -1 is refused and not wrapped into range.
    for (auto const& c : std::vector<Case> {
             { 2, 3, true, 0 }, { 0, 3, false, 2 }, { 0, 3, true, 1 }, { 1, 2, false, 0 },
             { 0, 1, true, std::nullopt }, { 3, 3, true, std::nullopt }, { -1, 3, false, std::nullopt }, { 0, 0, true, std::nullopt },
         }) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        EXPECT_EQ(WindowSnap::neighbour(c.index, c.count, c.forward), c.expected);
    }
}
