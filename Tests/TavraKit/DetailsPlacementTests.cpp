/*
 * Feeds anchor rectangles and panel sizes to DetailsPlacement and compares the whole returned
 * rectangle. One table serves both placements, always with the same 1000 by 800 screen and a
 * margin of 10, so a case differs only in its anchor, its size and the flag that picks the call.
 */
#include "TavraKit/DetailsPlacement.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(DetailsPlacement, BesideAndBelow)
{
    DockRect const screen { 0, 0, 1000, 800 };
    struct Case {
        std::string name;
        bool beside;
        DockRect anchor;
        double width, height;
        DockRect expected;
    };
    // Rectangles read x, y, width, height, with y growing upwards. Beside lines up the tops: 400 +
    // 100 - 200 = 300. Near the bottom, 110 - 200 = -90 is raised to 10, but at height 900 the
    // upper limit wins: 800 - 10 - 900 = -110.
    Case const cases[] = {
        { "right", true, { 100, 400, 200, 100 }, 300, 200, { 310, 300, 300, 200 } },
        { "left near the right edge", true, { 700, 400, 200, 100 }, 300, 200, { 390, 300, 300, 200 } },
        { "too wide for both sides", true, { 300, 400, 400, 100 }, 400, 200, { 590, 300, 400, 200 } },
        { "clamped to the bottom", true, { 100, 10, 200, 100 }, 300, 200, { 310, 10, 300, 200 } },
        { "taller than the screen", true, { 100, 10, 200, 100 }, 300, 900, { 310, -110, 300, 900 } },
        { "below centred", false, { 400, 500, 200, 40 }, 300, 200, { 350, 290, 300, 200 } },
        { "below near the left edge", false, { 0, 500, 40, 40 }, 300, 200, { 10, 290, 300, 200 } },
        { "below with no room", false, { 400, 100, 200, 40 }, 300, 200, { 350, 10, 300, 200 } },
        { "item above the screen", false, { 400, 900, 200, 40 }, 300, 200, { 350, 590, 300, 200 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const rect = c.beside ? DetailsPlacement::beside(c.anchor, c.width, c.height, screen, 10)
                                   : DetailsPlacement::below(c.anchor, c.width, c.height, screen, 10);
        EXPECT_EQ(rect, c.expected);
    }
}
