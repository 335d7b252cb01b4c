/*
 * Checks how windows known from two sources are recognised as the same one, how a background tab
 * is told from a real window, and how minimized tabs are folded into the window that holds them.
 * Titles and frames are the evidence, with a small tolerance for frames, and results are positions
 * in the input lists. Most frames are offsets from one shared rectangle, so the offset shows which
 * limit a case probes.
 */
#include "TavraKit/Tools/WindowMatching.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using WindowMatching::Listed;
using WindowMatching::Window;
using Indices = std::vector<std::optional<std::size_t>>;

namespace {

DockRect const place { 100, 100, 800, 600 };

DockRect moved(double dx, double dy, double dw = 0, double dh = 0)
{
    return { place.minX + dx, place.minY + dy, place.width + dw, place.height + dh };
}

}

TEST(WindowMatching, Pairing)
{
    DockRect const other { 1000, 50, 300, 300 };
    struct Case {
        char const* name;
        std::vector<Window> captured;
        std::vector<Window> accessible;
        // Holds one entry per captured window: the position of its partner in the accessible list,
        // or nothing.
        Indices pairs;
    };
    // A difference of 2 in each figure is still the same place, 2.5 is not. Title and place
    // together are tried for all windows before weaker evidence: X could take A's entry by place
    // alone, but waits for its own at 1 and leaves 0 for A. NaN fails each comparison, so it can
    // never be within tolerance.
    for (auto const& c : std::vector<Case> {
             { "titles and places", { { "A", place }, { "B", place } }, { { "B", place }, { "A", place } }, { 1, 0 } },
             { "title changed, same place", { { "Old", place } }, { { "New", other }, { "New", moved(2, -2, 2, -2) } }, { 1 } },
             { "2.5 points off is another place", { { "Old", place } }, { { "New", moved(2.5, 0) } }, { std::nullopt } },
             { "same title elsewhere", { { "Doc", place } }, { { "Other", other }, { "Doc", other } }, { 1 } },
             { "empty title never pairs by title", { { "", place } }, { { "", other } }, { std::nullopt } },
             { "empty titles at the same place pair", { { "", place } }, { { "", moved(1, 1) } }, { 0 } },
             { "twins in list order", { { "T", place }, { "T", place } }, { { "T", place }, { "T", place } }, { 0, 1 } },
             { "first pass wins over an earlier second-pass candidate", { { "X", place }, { "A", place } }, { { "A", place }, { "X", place } }, { 1, 0 } },
             { "NaN frames never share a place", { { "", { std::numeric_limits<double>::quiet_NaN(), 0, 1, 1 } } }, { { "", { 0, 0, 1, 1 } } }, { std::nullopt } },
             { "nothing accessible", { { "A", place } }, {}, { std::nullopt } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowMatching::pair(c.captured, c.accessible), c.pairs);
    }
}

TEST(WindowMatching, BackgroundTabs)
{
    std::vector<Window> const listed { { "Front", place } };
    struct Case {
        char const* name;
        DockRect frame;
        bool isTab;
    };
    // A tab may sit up to 64 points below a listed window, but its left edge has to line up
    // closely: 3 points off is too much.
    for (auto const& c : std::vector<Case> {
             { "40 points lower", moved(0, -40), true },
             { "64 points lower", moved(0, -64), true },
             { "65 points lower", moved(0, -65), false },
             { "left edge 3 points off", moved(3, -40), false },
             { "width 2 points off", moved(0, -10, 2), true },
             { "shorter by a tab bar", moved(0, 0, 0, -40), true },
             { "its own frame", place, true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowMatching::isBackgroundTab({ "t", c.frame }, listed), c.isTab);
    }
    EXPECT_FALSE(WindowMatching::isBackgroundTab({ "t", place }, {}));
}

TEST(WindowMatching, FoldingMinimizedTabs)
{
    using Result = std::vector<std::size_t>;
    // The first window counts three tabs, so it takes in two single ones near it, at 1 and 2. The
    // one at 3 stays because the count is used up, and the last because its flag is false.
    EXPECT_EQ(WindowMatching::foldingMinimizedTabs({ { place, true, 3 }, { place, true, 1 }, { moved(1, -30), true, 1 }, { place, true, 1 }, { place, false, 1 } }),
        (Result { 0, 3, 4 }));
    // With a count of one on both sides neither window has room for another tab, so both remain.
    EXPECT_EQ(WindowMatching::foldingMinimizedTabs({ { place, true, 1 }, { place, true, 1 } }), (Result { 0, 1 }));
    EXPECT_EQ(WindowMatching::foldingMinimizedTabs({}), Result {});
    // Tabs are collected in list order, also before the window that holds them.
    EXPECT_EQ(WindowMatching::foldingMinimizedTabs({ { place, true, 1 }, { moved(0, 200), true, 1 }, { place, true, 2 } }), (Result { 1, 2 }));
    // Two tabbed windows at one place share out the single ones; neither folds the other.
    EXPECT_EQ(WindowMatching::foldingMinimizedTabs({ { place, true, 2 }, { place, true, 2 }, { place, true, 1 }, { place, true, 1 }, { place, true, 1 } }),
        (Result { 0, 1, 4 }));
}

TEST(WindowMatching, PairingMinimized)
{
    // Each title is used up once matched: the first X takes 0, so the second has to go on to 2.
    EXPECT_EQ(WindowMatching::pairMinimized({ "X", "X" }, { "X", "Y", "X" }), (Indices { 0, 2 }));
    // Empty titles do pair with each other here, unlike in the pairing by title and place above.
    EXPECT_EQ(WindowMatching::pairMinimized({ "Z", "", "X" }, { "X", "" }), (Indices { std::nullopt, 1, 0 }));
    EXPECT_EQ(WindowMatching::pairMinimized({ "X", "X" }, { "X" }), (Indices { 0, std::nullopt }));
    EXPECT_TRUE(WindowMatching::pairMinimized({}, { "X" }).empty());
}
