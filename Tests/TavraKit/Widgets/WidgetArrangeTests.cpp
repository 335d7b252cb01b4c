#include "TavraKit/Widgets/WidgetArrange.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using enum WidgetSize;
using Request = WidgetGrid::Request;

namespace {

DockRect const area { 0, 0, 1440, 900 };

}

TEST(WidgetArrange, Clamping)
{
    struct Case {
        char const* name;
        DockRect frame;
        DockRect expected;
    };
    for (auto const& c : std::vector<Case> {
             { "off the left", { -40, 10.6, 150, 150 }, { 24, 24, 150, 150 } },
             { "off the right, halves away from zero", { 1300.5, 300.5, 150, 150 }, { 1266, 301, 150, 150 } },
             { "wider than the area", { 500, 300, 1500, 150 }, { 24, 300, 1500, 150 } },
             { "taller than the area", { 500, 300, 150, 1000 }, { 500, 24, 150, 1000 } },
             { "inside", { 100.4, 200, 150, 150 }, { 100, 200, 150, 150 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetArrange::clamped(c.frame, area), c.expected);
    }
}

TEST(WidgetArrange, Snapping)
{
    DockRect const other { 400, 400, 150, 150 };
    struct Case {
        char const* name;
        DockRect frame;
        std::vector<DockRect> others;
        DockRect expected;
    };
    for (auto const& c : std::vector<Case> {
             // Left edge 5 from the margin, centre 3 from the other's: the smaller shift.
             { "smaller shift wins", { 29, 600, 150, 150 }, { { 51, 100, 100, 100 } }, { 26, 600, 150, 150 } },
             { "one gap right of a neighbour", { 567, 600, 150, 150 }, { other }, { 566, 600, 150, 150 } },
             { "nothing in reach", { 300, 650, 100, 40 }, {}, { 300, 650, 100, 40 } },
             { "centre of the area", { 646, 600, 150, 150 }, {}, { 645, 600, 150, 150 } },
             { "top margin", { 300, 900 - 24 - 150 + 6, 150, 150 }, {}, { 300, 726, 150, 150 } },
             { "beyond reach", { 33, 600, 150, 150 }, {}, { 33, 600, 150, 150 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetArrange::snap(c.frame, c.others, area, 8).frame, c.expected);
    }
    EXPECT_TRUE(WidgetArrange::snap({ 300, 650, 100, 40 }, {}, area).guides.empty());
    // One gap beside a neighbour: no line meets, so no guide.
    EXPECT_TRUE(WidgetArrange::snap({ 567, 600, 150, 150 }, { other }, area).guides.empty());
    EXPECT_EQ(WidgetArrange::snap({ 646, 600, 150, 150 }, {}, area).guides, (std::vector<WidgetGuide> { { true, 720, 0, 900 } }));
    // Aligned with a neighbour's left edge and the inner bottom: the pair's guide first, then the area's.
    auto const snapped = WidgetArrange::snap({ 402, 27, 100, 100 }, { other }, area);
    EXPECT_EQ(snapped.frame, (DockRect { 400, 24, 100, 100 }));
    EXPECT_EQ(snapped.guides, (std::vector<WidgetGuide> { { true, 400, 24, 550 }, { false, 24, 0, 1440 } }));
}

TEST(WidgetArrange, NearestFreeSpot)
{
    DockRect const occupied { 500, 300, 150, 150 };
    // Nothing in the way: the clamped frame, whatever lies outside the area.
    EXPECT_EQ(WidgetArrange::nearestFree({ 1500, 100.5, 150, 150 }, { { 1500, 100, 150, 150 } }, area), (DockRect { 1266, 101, 150, 150 }));
    EXPECT_EQ(WidgetArrange::nearestFree({ 100, 100, 150, 150 }, { { 3000, 100, 150, 150 } }, area), (DockRect { 100, 100, 150, 150 }));
    // Dropped onto a widget, nearer its right: one gap to the right.
    EXPECT_EQ(WidgetArrange::nearestFree({ 560, 300, 150, 150 }, { occupied }, area), (DockRect { 666, 300, 150, 150 }));
    // Nearer its bottom.
    EXPECT_EQ(WidgetArrange::nearestFree({ 500, 240, 150, 150 }, { occupied }, area), (DockRect { 500, 134, 150, 150 }));
    // Exactly on it: four spots one gap away tie; the start's own x comes
    // first in the list, and above comes before below among its ys.
    EXPECT_EQ(WidgetArrange::nearestFree(occupied, { occupied }, area), (DockRect { 500, 466, 150, 150 }));
    // Nowhere free.
    EXPECT_EQ(WidgetArrange::nearestFree({ 500, 300, 150, 150 }, { area }, area), std::nullopt);
}

TEST(WidgetArrange, Placing)
{
    // Dropped onto each other: the second moves one gap beside the first.
    auto frames = WidgetArrange::place({ Request::make("a", small, platform::Point { 500, 600 }), Request::make("b", small, platform::Point { 510, 600 }) }, area, {});
    EXPECT_EQ(frames.at("a"), (DockRect { 500, 450, 150, 150 }));
    EXPECT_EQ(frames.at("b"), (DockRect { 666, 450, 150, 150 }));

    // Without a position: grid cells down the left column.
    frames = WidgetArrange::place({ Request::make("a", small), Request::make("b", small) }, area, {});
    EXPECT_EQ(frames.at("a"), (DockRect { 24, 726, 150, 150 }));
    EXPECT_EQ(frames.at("b"), (DockRect { 24, 560, 150, 150 }));

    // Avoided everywhere: the avoided rectangles are ignored, the placed ones are not.
    frames = WidgetArrange::place({ Request::make("a", small, platform::Point { 500, 600 }), Request::make("b", small, platform::Point { 500, 600 }) }, area, { area });
    EXPECT_EQ(frames.at("a"), (DockRect { 500, 450, 150, 150 }));
    EXPECT_EQ(frames.at("b"), (DockRect { 500, 616, 150, 150 }));

    // An area a widget fills: the clamped wanted frame, overlapping.
    DockRect const tight { 0, 0, 198, 198 };
    frames = WidgetArrange::place({ Request::make("a", small, platform::Point { 0, 198 }), Request::make("b", small, platform::Point { 10, 190 }) }, tight, {});
    EXPECT_EQ(frames.at("a"), (DockRect { 24, 24, 150, 150 }));
    EXPECT_EQ(frames.at("b"), (DockRect { 24, 24, 150, 150 }));
}
