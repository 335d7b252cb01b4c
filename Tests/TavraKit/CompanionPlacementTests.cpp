/*
 * Checks the placement arithmetic for a pet that walks along the floor of a display and around the
 * Dock. Tables of cases feed a position, a floor height, a pet size and an optional Dock into the
 * functions and compare whole ranges or shifts. Later tests convert between stored fractions of a
 * display and points, and pick which stored spot applies. Coordinates grow upwards, so a bottom
 * Dock starts at y 0 and a floor of 0 is the display's lower edge.
 */
#include "TavraKit/CompanionPlacement.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace P = CompanionPlacement;

namespace {

DockRect const display { 0, 0, 1440, 900 };

// Shared by two tests, whose expected numbers rest on its edges at 400 and 1000 and its top at 70.
DockGlass bottomDock()
{
    // x 400 ... 1000, y 0 ... 70, corners of 20.
    return { 400, 0, 600, 70, 20, DockOrientation::bottom };
}

}

TEST(CompanionPlacement, StrollRange)
{
    // Both side Docks span y 100 to 700, so cases can place a pet below, level with or above them.
    DockGlass const left { 0, 100, 80, 600, 18, DockOrientation::left };
    DockGlass const right { 1360, 100, 80, 600, 18, DockOrientation::right };
    struct Case {
        char const* name;
        double x;
        double floorY;
        double width;
        double height;
        DockRect display;
        std::optional<DockGlass> dock;
        ClosedRange range;
    };
    // The reach to each side is the larger of 180 and three pet widths, then cut so that half the
    // pet's width stays inside the display and clear of the Dock. For x 300 and width 60 that is
    // 120 to 480, cut to 400 - 30 = 370. Contact counts as beside a side Dock: floor 700 still
    // meets its top, 701 does not. Where the limits cross, a single point is expected instead of a
    // reversed range.
    for (Case c : {
             Case { "a narrow pet reaches 180", 700, 0, 20, 20, display, std::nullopt, { 520, 880 } },
             Case { "a wide pet reaches 3 widths", 700, 0, 100, 20, display, std::nullopt, { 400, 1000 } },
             Case { "at the left edge", 0, 0, 40, 20, display, std::nullopt, { 20, 180 } },
             // inset 30 + 0.5 × min(35, 20) = 40
             Case { "on the Dock", 450, 0, 60, 30, display, bottomDock(), { 440, 630 } },
             Case { "on the Dock near its end", 380, 0, 60, 30, display, bottomDock(), { 440, 560 } },
             Case { "beside the Dock", 300, 0, 60, 30, display, bottomDock(), { 120, 370 } },
             Case { "right of the Dock", 1100, 0, 60, 30, display, bottomDock(), { 1030, 1280 } },
             Case { "a Dock at the floor line", 700, 70, 60, 30, display, bottomDock(), { 520, 880 } },
             Case { "beside a left Dock", 200, 0, 40, 120, display, left, { 100, 380 } },
             Case { "touching a left Dock", 200, 700, 40, 120, display, left, { 100, 380 } },
             Case { "above a left Dock", 200, 701, 40, 120, display, left, { 20, 380 } },
             Case { "beside a right Dock", 1300, 50, 40, 50, display, right, { 1120, 1340 } },
             Case { "a display narrower than the pet", 10, 0, 60, 30, { 0, 0, 40, 100 }, std::nullopt, { 10, 10 } },
             Case { "no room left of the Dock", 280, 0, 60, 30, { 300, 0, 1000, 900 }, DockGlass { 320, 0, 600, 70, 20, DockOrientation::bottom }, { 330, 330 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(P::strollRange(c.x, c.floorY, c.width, c.height, c.display, c.dock), c.range);
    }
}

TEST(CompanionPlacement, ShiftAndLift)
{
    // Unlike the Docks in the stroll test, these reach down to y 0, so a floor of 0 is level with
    // them.
    DockGlass const left { 0, 0, 80, 600, 18, DockOrientation::left };
    DockGlass const right { 1360, 0, 80, 600, 18, DockOrientation::right };
    struct Case {
        char const* name;
        ClosedRange range;
        double floorY;
        double height;
        std::optional<DockGlass> dock;
        DockShift shift;
        double liftOut;
    };
    // A side Dock pushes the range sideways by its overlap: 80 - 50 = 30 from the left, 1360 -
    // 1400 = -40 from the right. A bottom Dock raises it by 70, unless the floor is already at the
    // Dock's top.
    for (Case c : {
             Case { "left Dock", { 50, 400 }, 0, 30, left, { 30, 0 }, 0 },
             Case { "left Dock just touching the range", { 80, 400 }, 0, 30, left, DockShift::none, 0 },
             Case { "left Dock below the pet", { 50, 400 }, 601, 30, left, DockShift::none, 0 },
             Case { "right Dock", { 1000, 1400 }, 0, 30, right, { -40, 0 }, 0 },
             Case { "bottom Dock under the range", { 500, 900 }, 0, 30, bottomDock(), { 0, 70 }, 70 },
             Case { "bottom Dock beside the range", { 0, 400 }, 0, 30, bottomDock(), DockShift::none, 0 },
             Case { "floor on the Dock's top", { 500, 900 }, 70, 30, bottomDock(), DockShift::none, 0 },
             Case { "no Dock", { 500, 900 }, 0, 30, std::nullopt, DockShift::none, 0 },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(P::shift(c.range, c.floorY, c.height, c.dock), c.shift);
        EXPECT_EQ(P::lift(c.range, c.floorY, c.height, c.dock, true), c.liftOut);
        // With the last argument false the lift is 0 even where the bottom Dock would give 70.
        EXPECT_EQ(P::lift(c.range, c.floorY, c.height, c.dock, false), 0);
    }
    EXPECT_EQ((DockShift { 0, 70 }).amount(), 70);
    // One signed number stands for both axes; here -40 wins over 5 and keeps its sign.
    EXPECT_EQ((DockShift { -40, 5 }).amount(), -40);
}

TEST(CompanionPlacement, SpotsAndPoints)
{
    DockRect const frame { 100, 50, 1000, 800 };
    DockRect const visible { 100, 120, 800, 700 };
    // Without a spot the default 0.75 is measured in the visible area, 100 + 0.75 × 800 = 700,
    // while y comes from the full frame.
    EXPECT_EQ(P::point(std::nullopt, frame, visible), (PlacementPoint { 700, 50 }));
    // A stored spot is measured in the full frame, 100 + 0.25 × 1000 = 350, and its y of 0.9 has
    // no effect on the point.
    EXPECT_EQ(P::point(CompanionSpot { "A", 0.25, 0.9 }, frame, visible), (PlacementPoint { 350, 50 }));
    EXPECT_EQ(P::point(CompanionSpot { "A", 1.5, 0 }, frame, visible), (PlacementPoint { 1100, 50 }));

    // The inverse keeps both axes: (350 - 100) / 1000 = 0.25 and (450 - 50) / 800 = 0.5. Points
    // outside the frame are clamped to 0 and 1.
    EXPECT_EQ(P::spot({ 350, 450 }, "B", frame), (CompanionSpot { "B", 0.25, 0.5 }));
    EXPECT_EQ(P::spot({ -10, 9000 }, std::nullopt, frame), (CompanionSpot { std::nullopt, 0, 1 }));
    // A frame without a positive size cannot be divided by, so the middle is expected on both
    // axes.
    EXPECT_EQ(P::spot({ 350, 450 }, "B", { 100, 50, 0, -3 }), (CompanionSpot { "B", 0.5, 0.5 }));

    // Moving a spot to another display changes the name and leaves the fractions alone.
    EXPECT_EQ(P::spot(CompanionSpot { "A", 0.1, 0.2 }, "C"), (CompanionSpot { "C", 0.1, 0.2 }));
    EXPECT_EQ(P::spot(std::nullopt, std::nullopt), (CompanionSpot { std::nullopt, 0.75, 0 }));

    CompanionSpot const home { "A", 0.1, 0 };
    CompanionSpot const pet { "B", 0.9, 0 };
    EXPECT_EQ(P::homeSpot(home, pet), home);
    EXPECT_EQ(P::homeSpot(std::nullopt, pet), pet);
    EXPECT_EQ(P::homeSpot(std::nullopt, std::nullopt), std::nullopt);

    // Two absent displays count as the same one, and names are compared with case.
    EXPECT_TRUE(P::sleepsAtHome(std::nullopt, std::nullopt));
    EXPECT_TRUE(P::sleepsAtHome("A", "A"));
    EXPECT_FALSE(P::sleepsAtHome("A", std::nullopt));
    EXPECT_FALSE(P::sleepsAtHome("A", "a"));
}

TEST(CompanionPlacement, RoamRangeAndWayBack)
{
    ClosedRange const stroll { 100, 300 };
    // The range is stretched just far enough to include the pet's position, on whichever side it
    // stands.
    EXPECT_EQ(P::roamRange(stroll, 50), (ClosedRange { 50, 300 }));
    EXPECT_EQ(P::roamRange(stroll, 200), stroll);
    EXPECT_EQ(P::roamRange(stroll, 400), (ClosedRange { 100, 400 }));
    // Both ends belong to the range, so a pet standing on one has no way to go; outside, the
    // nearer end is the target.
    EXPECT_EQ(P::wayBack(100, stroll), std::nullopt);
    EXPECT_EQ(P::wayBack(300, stroll), std::nullopt);
    EXPECT_EQ(P::wayBack(20, stroll), 100);
    EXPECT_EQ(P::wayBack(301, stroll), 300);
}
