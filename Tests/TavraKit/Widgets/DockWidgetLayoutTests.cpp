#include "TavraKit/Widgets/DockWidgetLayout.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace Layout = DockWidgetLayout;
using Lengths = Layout::Lengths;
using Slot = Layout::Slot;

TEST(DockWidgetLayout, TileThicknessAndReach)
{
    struct Case {
        DockGlass glass;
        double thickness;
    };
    Case const cases[] = {
        { { 0, 0, 800, 60, 0, DockOrientation::bottom }, 37.2 },
        { { 0, 0, 800, 20, 0, DockOrientation::bottom }, 22 },
        { { 0, 0, 800, 100, 0, DockOrientation::bottom }, 46 },
        { { 0, 0, 60, 800, 0, DockOrientation::left }, 37.2 },
        { { 0, 0, 50, 20, 0, DockOrientation::right }, 31 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.thickness);
        EXPECT_NEAR(Layout::tileThickness(c.glass), c.thickness, 1e-9);
    }
    EXPECT_DOUBLE_EQ(Layout::magnificationReach(48, 128), 96);
    EXPECT_EQ(Layout::magnificationReach(48, std::nullopt), 0);
    EXPECT_EQ(Layout::magnificationReach(48, 48), 0);
    EXPECT_EQ(Layout::magnificationReach(48, 30), 0);
}

TEST(DockWidgetLayout, FittingOneEnd)
{
    std::vector<Lengths> const two { { 100, 40 }, { 80, 30 } };
    struct Case {
        double room;
        std::vector<std::optional<Slot>> slots;
    };
    Case const cases[] = {
        { 186, { Slot { 0, 100, false }, Slot { 106, 80, false } } },
        { 185, { Slot { 0, 40, true }, Slot { 46, 30, true } } },
        { 76, { Slot { 0, 40, true }, Slot { 46, 30, true } } },
        { 70, { Slot { 0, 40, true }, std::nullopt } },
        { 20, { std::nullopt, std::nullopt } },
        { 0, { std::nullopt, std::nullopt } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(Layout::fit(two, c.room), c.slots);
    }
    EXPECT_TRUE(Layout::fit({}, 500).empty());
}

TEST(DockWidgetLayout, PlacingAtBothEndsOfABottomDock)
{
    // Glass from x 400 to 1040 at y 4, 60 high: tiles 37.2 thick; the screen
    // is 1440 wide, the reach 12.
    DockGlass const glass { 400, 4, 640, 60, 16, DockOrientation::bottom };
    DockRect const area { 0, 0, 1440, 900 };
    double const reach = 12;
    double const y = 4 + (60 - 37.2) / 2;
    std::vector<Lengths> const lengths { { 120, 50 }, { 90, 40 }, { 100, 45 }, { 60, 30 } };
    // Room at each end: 400 − (10 + 12) − 8 = 370.
    auto const placed = Layout::place(lengths, { DockEnd::start, DockEnd::end, DockEnd::start }, glass, area, reach);
    ASSERT_EQ(placed.size(), 4u);
    // Start: the first widget nearest the glass, growing towards smaller x.
    EXPECT_NEAR(placed[0]->frame.minX, 400 - 22 - 120, 1e-9);
    EXPECT_NEAR(placed[2]->frame.minX, 400 - (120 + 6 + 22) - 100, 1e-9);
    // End: beyond `sides` counts as the end; growing towards larger x.
    EXPECT_NEAR(placed[1]->frame.minX, 1040 + 22, 1e-9);
    EXPECT_NEAR(placed[3]->frame.minX, 1040 + 22 + 90 + 6, 1e-9);
    for (auto const& widget : placed) {
        ASSERT_TRUE(widget);
        EXPECT_FALSE(widget->compact);
        EXPECT_NEAR(widget->frame.minY, y, 1e-9);
        EXPECT_NEAR(widget->frame.height, 37.2, 1e-9);
        EXPECT_LE(widget->frame.maxX(), area.maxX() - Layout::margin + 1e-9);
        EXPECT_GE(widget->frame.minX, area.minX + Layout::margin - 1e-9);
    }

    // A narrower screen: the start end turns compact, the end end drops its last.
    DockGlass const wide { 100, 4, 1240, 60, 16, DockOrientation::bottom };
    DockRect const narrow { 0, 0, 1400, 900 };
    // Start room 100 − 22 − 8 = 70: compact 50 fits, 45 no more. End room
    // 60 − 30 = 30: not even its first compact widget (40) fits.
    auto const squeezed = Layout::place(lengths, { DockEnd::start, DockEnd::end, DockEnd::start, DockEnd::end }, wide, narrow, reach);
    ASSERT_TRUE(squeezed[0]);
    EXPECT_TRUE(squeezed[0]->compact);
    EXPECT_EQ(squeezed[0]->frame, (DockRect { 100 - 22 - 50, y, 50, 37.2 }));
    EXPECT_FALSE(squeezed[1]);
    EXPECT_FALSE(squeezed[2]);
    EXPECT_FALSE(squeezed[3]);

    // No room at all, even negative, places nothing.
    DockGlass const full { 0, 4, 1440, 60, 16, DockOrientation::bottom };
    auto const none = Layout::place(lengths, {}, full, area, 0);
    for (auto const& widget : none)
        EXPECT_FALSE(widget);
}

TEST(DockWidgetLayout, PlacingAtBothEndsOfASideDock)
{
    // A left Dock: the start is above the glass (larger y), the end below.
    DockGlass const glass { 4, 250, 60, 400, 16, DockOrientation::left };
    DockRect const area { 0, 0, 1440, 900 };
    std::vector<Lengths> const lengths { { 80, 40 }, { 70, 35 }, { 60, 30 } };
    auto const placed = Layout::place(lengths, { DockEnd::start, DockEnd::end, DockEnd::start }, glass, area, 0);
    double const x = 4 + (60 - 37.2) / 2;
    // Room 250 − 10 − 8 = 232 at both ends.
    EXPECT_EQ(placed[0], (Layout::Placed { { x, 650 + 10, 37.2, 80 }, false }));
    EXPECT_EQ(placed[2], (Layout::Placed { { x, 650 + 10 + 80 + 6, 37.2, 60 }, false }));
    EXPECT_EQ(placed[1], (Layout::Placed { { x, 250 - 10 - 70, 37.2, 70 }, false }));
    // The right edge is handled as a side Dock alike.
    auto right = glass;
    right.orientation = DockOrientation::right;
    right.minX = 1376;
    auto const onRight = Layout::place(lengths, { DockEnd::start, DockEnd::end, DockEnd::start }, right, area, 0);
    EXPECT_EQ(onRight[1]->frame.minY, placed[1]->frame.minY);
    EXPECT_NEAR(onRight[1]->frame.minX, 1376 + (60 - 37.2) / 2, 1e-9);
}

TEST(DockWidgetLayout, EndRoomLineAndNearestEnd)
{
    EXPECT_EQ(Layout::endRoom({}, {}, 20), 0);
    EXPECT_EQ(Layout::endRoom({ { 90, 30 } }, { DockEnd::start }, 0), 48);
    // The end holds the two beyond `sides`: 20 + 10 + 6 + 10 + 5 + 8.
    EXPECT_EQ(Layout::endRoom({ { 90, 30 }, { 60, 20 }, { 50, 10 } }, { DockEnd::start }, 5), 59);

    DockGlass const bottom { 400, 4, 640, 60, 16, DockOrientation::bottom };
    DockGlass const side { 4, 250, 60, 400, 16, DockOrientation::left };
    struct Case {
        char const* name;
        DockGlass glass;
        platform::Point point;
        bool onLine;
        DockEnd end;
    };
    Case const cases[] = {
        { "bottom: lower edge pushed out", bottom, { 0, -6 }, true, DockEnd::start },
        { "bottom: just below", bottom, { 0, -6.001 }, false, DockEnd::start },
        { "bottom: upper edge pushed out", bottom, { 2000, 74 }, true, DockEnd::end },
        { "bottom: middle goes to the end", bottom, { 720, 30 }, true, DockEnd::end },
        { "bottom: just before the middle", bottom, { 719.999, 30 }, true, DockEnd::start },
        { "side: outer edge pushed out", side, { -6, 900 }, true, DockEnd::start },
        { "side: beyond the inner edge", side, { 74.001, 0 }, false, DockEnd::end },
        { "side: middle goes to the end", side, { 30, 450 }, true, DockEnd::end },
        { "side: just above the middle", side, { 30, 450.001 }, true, DockEnd::start },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layout::isOnDockLine(c.point, c.glass, 10), c.onLine);
        EXPECT_EQ(Layout::end(c.point, c.glass), c.end);
    }
}
