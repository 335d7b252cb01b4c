/*
 * Checks where a menu bar decoration may be drawn and how strongly. make turns the bar's width,
 * its height and an optional notch into a gap and the stretches beside it. Visibility, which fades
 * the decoration, and pins, which gives the points it hangs from, both build on that result. sag
 * stands apart and gives the depth of the curve between two pins.
 */
#include "TavraKit/MenuBarDecorationLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using Layout = MenuBarDecorationLayout;

// The notch is widened by 23 on both sides, so 600 to 800 becomes 577 to 823, and then cut to the
// bar. The stretches left over are kept from a length of 24 up: a notch starting at 46 leaves 23,
// which is dropped, and one starting at 47 leaves 24, which stays. A bar of 20 without a notch
// therefore has no segment at all.
TEST(MenuBarDecorationLayout, GapsAndSegments)
{
    struct Case {
        char const* name;
        double width;
        double barHeight;
        std::optional<ClosedRange> notch;
        std::optional<ClosedRange> gap;
        std::vector<ClosedRange> segments;
    };
    for (auto const& c : std::vector<Case> {
             { "no notch", 1512, 24, std::nullopt, std::nullopt, { { 0, 1512 } } },
             { "notch mid-bar", 1512, 24, ClosedRange { 600, 800 }, ClosedRange { 577, 823 }, { { 0, 577 }, { 823, 1512 } } },
             { "notch near the left", 1512, 24, ClosedRange { 100, 200 }, ClosedRange { 77, 223 }, { { 0, 77 }, { 223, 1512 } } },
             { "first stretch too short", 1512, 24, ClosedRange { 46, 200 }, ClosedRange { 23, 223 }, { { 223, 1512 } } },
             { "first stretch exactly 24", 1512, 24, ClosedRange { 47, 200 }, ClosedRange { 24, 223 }, { { 0, 24 }, { 223, 1512 } } },
             { "gap clamped to the bar", 300, 37, ClosedRange { 0, 290 }, ClosedRange { 0, 300 }, {} },
             { "20 wide, no notch", 20, 24, std::nullopt, std::nullopt, {} },
             // Widened, the range still lies beside the bar: the whole bar is kept.
             { "notch range beyond the bar", 1000, 24, ClosedRange { 1100, 1200 }, std::nullopt, { { 0, 1000 } } },
             { "notch range before the bar", 1000, 24, ClosedRange { -200, -100 }, std::nullopt, { { 0, 1000 } } },
         }) {
        SCOPED_TRACE(c.name);
        auto const layout = Layout::make(c.width, c.barHeight, c.notch);
        EXPECT_EQ(layout.notchGap, c.gap);
        EXPECT_EQ(layout.segments(), c.segments);
    }
}

TEST(MenuBarDecorationLayout, Visibility)
{
    // The smooth step from 0 to 1 that the fades follow. It is written out again here so that the
    // expected values do not come from the code under test.
    auto const s = [](double t) { return t * t * (3 - 2 * t); };
    auto const plain = Layout::make(1000, 24, std::nullopt);
    struct Case {
        double x;
        double visibility;
    };
    // On a bar 1000 wide the decoration is at half strength near the ends and full between 476 and
    // 584. The ramps between are 96 wide, so 428 lies halfway up the first: the smooth step gives
    // 0.5 there, and 0.5 + 0.5 × 0.5 is 0.75.
    for (auto const& c : std::vector<Case> { { 0, 0.5 }, { 380, 0.5 }, { 428, 0.75 }, { 476, 1 }, { 584, 1 }, { 632, 0.75 }, { 680, 0.5 }, { 1000, 0.5 } }) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(plain.visibility(c.x), c.visibility, 1e-12);
    }
    auto const notched = Layout::make(1512, 24, ClosedRange { 600, 800 });
    EXPECT_EQ(notched.visibility(577), 0);
    EXPECT_EQ(notched.visibility(823), 0);
    EXPECT_EQ(notched.visibility(700), 0);
    double const text = Layout::make(1512, 24, std::nullopt).visibility(571);
    // Beside the gap a second fade, 12 wide, multiplies the first. 571 is 6 from the edge at 577,
    // so the factor is the smooth step of one half. At 565 and 835, 12 away from either edge, the
    // notch no longer has any effect.
    EXPECT_NEAR(notched.visibility(571), s(0.5) * text, 1e-12);
    EXPECT_NEAR(notched.visibility(565), text, 1e-12);
    EXPECT_NEAR(notched.visibility(835), Layout::make(1512, 24, std::nullopt).visibility(835), 1e-12);
}

TEST(MenuBarDecorationLayout, PinsAndSag)
{
    // The spacing asked for is only a guide, as pins must sit on both ends. 100 divided by 40 is
    // 2.5, which becomes 3 equal parts and so 4 pins.
    auto const pins = Layout::make(100, 24, std::nullopt).pins(40);
    ASSERT_EQ(pins.size(), 1u);
    ASSERT_EQ(pins[0].size(), 4u);
    EXPECT_NEAR(pins[0][1], 100.0 / 3, 1e-12);
    EXPECT_NEAR(pins[0][2], 200.0 / 3, 1e-12);
    EXPECT_EQ(pins[0].back(), 100);
    // A spacing below 1 is treated as 1, giving 30 parts and 31 pins, which keeps a tiny value
    // from producing a flood of pins. A huge one still leaves the two ends.
    EXPECT_EQ(Layout::make(30, 24, std::nullopt).pins(0.5)[0].size(), 31u);
    EXPECT_EQ(Layout::make(30, 24, std::nullopt).pins(1000)[0], (std::vector<double> { 0, 30 }));
    auto const split = Layout::make(1512, 24, ClosedRange { 600, 800 }).pins(40);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].front(), 0);
    EXPECT_EQ(split[0].back(), 577);
    EXPECT_EQ(split[1].front(), 823);
    EXPECT_EQ(split[1].back(), 1512);
    EXPECT_EQ(Layout::sag(0.5, 6), 6);
    EXPECT_EQ(Layout::sag(1.4, 6), 0);
    EXPECT_EQ(Layout::sag(-1, 6), 0);
    // The curve is a parabola, 4 × t × (1 - t) × depth: at a quarter of the way with a depth of 8
    // that is 0.75 × 8, or 6. Positions outside 0 to 1 give no sag.
    EXPECT_DOUBLE_EQ(Layout::sag(0.25, 8), 6);
}
