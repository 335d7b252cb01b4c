/*
 * Checks when windows count as covering a display, either by area or by reaching to just below the
 * menu bar. Both questions take the displays, the windows and the indices of displays known to be
 * full screen, and answer with a set of display indices. The second reports only displays covered
 * in no other way. The flip to AppKit coordinates and the choice of what to read are checked at
 * the end.
 */
#include "TavraKit/CoverageGeometry.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Indices = std::set<int>;

TEST(CoverageGeometry, CoveredByAreaOrBelowTheBar)
{
    DockRect const display { 0, 0, 1440, 900 };
    struct Case {
        char const* name;
        DockRect window;
        bool covered;
        bool belowBarOnly;
    };
    // Area needs 99.5 % of the display, counting only the part that overlaps it. Otherwise the
    // window may stop up to 44 below the top and start up to 0.5 % of the height up: 900 × 0.005 =
    // 4.5 passes, 5 does not. A height of 856 is 900 - 44.
    Case const cases[] = {
        { "exactly the display", display, true, false },
        { "0.6 % narrower", { 0, 0, 1440 * 0.994, 900 }, false, false },
        { "0.5 % smaller by area", { 0, 0, 1440, 900 * 0.995 }, true, false },
        { "up to 44 below the top", { 0, 0, 1440, 856 }, true, true },
        { "up to 45 below the top", { 0, 0, 1440, 855 }, false, false },
        { "starting 4.5 up", { 0, 4.5, 1440, 851.5 }, true, true },
        { "starting 5 up", { 0, 5, 1440, 895 }, false, false },
        { "larger than the display", { -100, -100, 2000, 2000 }, true, false },
        { "elsewhere", { 2000, 0, 1440, 900 }, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoverageGeometry::covered({ display }, { c.window }, {}), c.covered ? Indices { 0 } : Indices {});
        EXPECT_EQ(CoverageGeometry::coveredBelowBarOnly({ display }, { c.window }, {}), c.belowBarOnly ? Indices { 0 } : Indices {});
    }
    // The allowance is 1 − 0.995 as doubles compute it, a hair above 0.005.
    DockRect const tall { 0, 0, 1000, 1e6 };
    double const allowance = 0.0050000000000000044;
    // Makes sure the product was not rounded to 5000, as the next check would then prove nothing.
    EXPECT_GT(allowance * 1e6, 5000.0);
    // The height of 1e6 - 5044 puts the window's top 44 below the display's, so only the start
    // decides. A comparison with a plain 0.005 would reject it.
    EXPECT_EQ(CoverageGeometry::coveredBelowBarOnly({ tall }, { { 0, allowance * 1e6, 1000, 1e6 - 5044 } }, {}), Indices { 0 });
    EXPECT_EQ(CoverageGeometry::coveredBelowBarOnly({ tall }, { { 0, 5000.000001, 1000, 1e6 - 5044 } }, {}), Indices {});
}

TEST(CoverageGeometry, FullScreenDisplays)
{
    std::vector<DockRect> const displays { { 0, 0, 1440, 900 }, { 1440, 0, 1920, 1080 } };
    // Indices that match no display, such as 7 and -1, are dropped.
    EXPECT_EQ(CoverageGeometry::covered(displays, {}, { 0, 7, -1 }), Indices { 0 });
    EXPECT_EQ(CoverageGeometry::covered(displays, { { 1440, 0, 1920, 1036 } }, { 0 }), (Indices { 0, 1 }));
    // Display 0 has a window ending 44 below its top but is full screen as well, so only display 1
    // remains.
    EXPECT_EQ(CoverageGeometry::coveredBelowBarOnly(displays, { { 0, 0, 1440, 856 }, { 1440, 0, 1920, 1036 } }, { 0 }), Indices { 1 });
    // A window covering one display by area and another below the bar.
    EXPECT_EQ(CoverageGeometry::coveredBelowBarOnly(displays, { { 1440, 0, 1920, 1080 }, { 1440, 0, 1920, 1036 } }, {}), Indices {});

    // The y axis is turned over against a height of 900: 900 - 0 - 50 = 850, and 900 + 200 - 1080
    // = 20 for a display that starts above the origin.
    EXPECT_EQ(CoverageGeometry::appKitRect({ 10, 0, 100, 50 }, 900), (DockRect { 10, 850, 100, 50 }));
    EXPECT_EQ(CoverageGeometry::appKitRect({ 1440, -200, 1920, 1080 }, 900), (DockRect { 1440, 20, 1920, 1080 }));

    // One true flag of the three is enough to need the windows; the cheaper answer needs all to be
    // false.
    EXPECT_EQ(CoverageReads::needed(false, false, true), CoverageRead::windows);
    EXPECT_EQ(CoverageReads::needed(true, false, false), CoverageRead::windows);
    EXPECT_EQ(CoverageReads::needed(false, true, false), CoverageRead::windows);
    EXPECT_EQ(CoverageReads::needed(false, false, false), CoverageRead::fullScreenOnly);
}
