/*
 * Checks two rectangle types whose y axis grows upwards from the bottom of the main screen.
 * ScreenRect converts to and from accessibility coordinates, which grow downwards from the top,
 * and can be fitted into a frame, mapped between screens, compared and coded as JSON. DockRect
 * cuts a Dock strip off a screen along the edge that DockOrientation names.
 */
#include "TavraKit/DockRect.hpp"
#include "TavraKit/ScreenRect.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

TEST(ScreenRect, ConvertsAccessibilityCoordinates)
{
    // The y axis flips around the main screen's height: 1117 - 50 - 600 = 467. axOrigin applies
    // the same step backwards and returns the 50.
    auto r = ScreenRect::fromAccessibility(100, 50, 800, 600, 1117);
    EXPECT_EQ(r, (ScreenRect { 100, 467, 800, 600 }));
    EXPECT_EQ(r.axOrigin(1117), (ScreenRect::Point { 100, 50 }));
    // A display above the main one.
    auto above = ScreenRect::fromAccessibility(0, -900, 1440, 900, 1117);
    // 1117 - (-900) - 900 = 1117, so the upper display starts exactly where the main one ends.
    EXPECT_EQ(above.minY, 1117);
    EXPECT_EQ(above.axOrigin(1117).y, -900);
}

TEST(ScreenRect, ContainsKeepsMapsAndCompares)
{
    ScreenRect const r { 0, 0, 100, 50 };
    EXPECT_TRUE(r.contains(0, 0));
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on a
    // shared border lies in only one of two adjoining rectangles.
    EXPECT_FALSE(r.contains(100, 25));
    EXPECT_FALSE(r.contains(50, 50));

    ScreenRect const frame { 0, 0, 800, 600 };
    // A rectangle larger than the frame shrinks to it. One that fits but sticks out moves without
    // resizing: 700 + 400 passes 800, so x becomes 400, and y becomes 600 - 300 = 300.
    EXPECT_EQ((ScreenRect { 0, 0, 1000, 800 }).kept(frame), frame);
    EXPECT_EQ((ScreenRect { 700, 500, 400, 300 }).kept(frame), (ScreenRect { 400, 300, 400, 300 }));
    EXPECT_EQ((ScreenRect { 10, 10, 20, 20 }).kept(frame), (ScreenRect { 10, 10, 20, 20 }));

    // Both axes scale by 4/3 (2560 / 1920 and 1440 / 1080), so 960 by 540 becomes 1280 by 720,
    // placed from the target's origin at 1920.
    EXPECT_EQ((ScreenRect { 0, 0, 960, 540 }).mapped({ 0, 0, 1920, 1080 }, { 1920, 0, 2560, 1440 }), (ScreenRect { 1920, 0, 1280, 720 }));
    // A source of zero width offers no scale to divide by. The rectangle keeps its size and is
    // only moved into the target, from x -50 to 0.
    EXPECT_EQ((ScreenRect { -50, 0, 100, 100 }).mapped({ 0, 0, 0, 1080 }, frame), (ScreenRect { 0, 0, 100, 100 }));

    EXPECT_TRUE(r.isClose(r, 0));
    EXPECT_FALSE(r.isClose({ 0, 0, 100, 51 }, 0));
    EXPECT_TRUE(r.isClose({ 2, 2, 100, 50 }, 2));
    // Comparisons with NaN are false, so no tolerance, however large, makes such a rectangle
    // close.
    EXPECT_FALSE(r.isClose({ NAN, 0, 100, 50 }, 1e9));
}

TEST(ScreenRect, CodesItsFourKeys)
{
    EXPECT_EQ(platform::encodeJson(ScreenRect { 1, 2.5, 3, 4 }), R"({"minX":1,"minY":2.5,"width":3,"height":4})");
    EXPECT_EQ(platform::decodeJson<ScreenRect>(R"({"height":4,"width":3,"minY":2,"minX":1,"extra":true})"), (ScreenRect { 1, 2, 3, 4 }));
    EXPECT_THROW(platform::decodeJson<ScreenRect>(R"({"minX":1,"minY":2,"width":3})"), platform::DecodingError);
    EXPECT_THROW(platform::decodeJson<ScreenRect>(R"({"minX":"1","minY":2,"width":3,"height":4})"), platform::DecodingError);
    // -0.0 equals 0.0, so both must hash alike or equal rectangles would be found apart in a
    // hashed container.
    EXPECT_EQ(std::hash<ScreenRect> {}({ -0.0, 0, 1, 1 }), std::hash<ScreenRect> {}({ 0.0, 0, 1, 1 }));
}

TEST(DockRect, LessADockStrip)
{
    DockRect const screen { 0, 0, 1440, 900 };
    // Only the strip's inner edge counts, not its length: at the bottom its top, 70, is removed
    // across the full width. On the left the cut is at its right edge, 80, and on the right at its
    // left edge, 1360.
    EXPECT_EQ(screen.less({ 100, 0, 1240, 70 }, DockOrientation::bottom), (DockRect { 0, 70, 1440, 830 }));
    EXPECT_EQ(screen.less({ 0, 100, 80, 700 }, DockOrientation::left), (DockRect { 80, 0, 1360, 900 }));
    EXPECT_EQ(screen.less({ 1360, 100, 80, 700 }, DockOrientation::right), (DockRect { 0, 0, 1360, 900 }));
    // This strip ends at -100 + 50 = -50, below the screen, so nothing is cut. The next one is
    // taller than the screen, and the cut stops at 900 to leave height 0 instead of a negative
    // one.
    EXPECT_EQ(screen.less({ 0, -100, 10, 50 }, DockOrientation::bottom), screen);
    EXPECT_EQ(screen.less({ 0, 0, 10, 2000 }, DockOrientation::bottom), (DockRect { 0, 900, 1440, 0 }));
    EXPECT_EQ(screen.midX(), 720);
}

TEST(DockOrientation, RawValues)
{
    EXPECT_EQ(platform::fromRawValue<DockOrientation>("left"), DockOrientation::left);
    EXPECT_EQ(platform::fromRawValue<DockOrientation>("Left"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<DockOrientation>("top"), std::nullopt);
    EXPECT_EQ(platform::allCases<DockOrientation>(), (std::array { DockOrientation::bottom, DockOrientation::left, DockOrientation::right }));
    EXPECT_TRUE(isVertical(DockOrientation::right));
    EXPECT_FALSE(isVertical(DockOrientation::bottom));
}
