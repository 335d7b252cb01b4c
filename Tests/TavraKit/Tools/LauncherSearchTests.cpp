/*
 * Pins down how a typed query ranks application names and how a page of icons is divided into
 * slots. A search gives each name a rank, drops names without one and returns the paths sorted by
 * rank and then by name. The grid part turns an item count into pages and a point into an item
 * index, so both halves meet in one flat index over the result list. The tests share no state, and
 * tables of cases drive the longer ones.
 */
#include "TavraKit/Tools/LauncherGrid.hpp"
#include "TavraKit/Tools/LauncherSearch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

TEST(LauncherSearch, Ranks)
{
    struct Case {
        char const* name;
        char const* query;
        std::optional<int> rank;
    };
    // Rank 0 is a match at the start of the name, 1 at the start of a later word, 2 the initials
    // of the words and 3 a match elsewhere inside the name. "stu" starts the second word, "vsc"
    // takes one letter from each word, and "l s" spans the gap between two words, so it is 3. A
    // hyphen separates words too, which makes "fcp" the initials of "Final Cut-Pro". A query of
    // spaces alone ranks like an empty one.
    for (auto const& c : std::vector<Case> {
             { "Visual Studio Code", "vis", 0 },
             { "Visual Studio Code", "stu", 1 },
             { "Visual Studio Code", "vsc", 2 },
             { "Visual Studio Code", "dio", 3 },
             { "Visual Studio Code", "xyz", std::nullopt },
             { "Visual Studio Code", "s", 1 },
             { "Visual Studio Code", "q", std::nullopt },
             { "Visual Studio Code", "v s", std::nullopt },
             { "Visual Studio Code", "  VIS\t", 0 },
             { "Visual Studio Code", "", 0 },
             { "Visual Studio Code", "   ", 0 },
             { "Visual Studio Code", "l s", 3 },
             { "Final Cut-Pro", "pro", 1 },
             { "Final Cut-Pro", "fcp", 2 },
             { "Ré‧sumé Ｅditor", "ed", 1 },
             { "Émile", "em", 0 },
             { "Émile", "ÉMI", 0 },
             { "ｅｍａｃｓ", "ema", 0 },
             { "Photo Booth 2", "2", 1 },
             { "Photo Booth 2", "pb2", 2 },
             { "Über Räder", "rad", 1 },
             // Letters of any script make words.
             { "Карты мира", "мир", 1 },
             // A line break is not trimmed from the query.
             { "Mail", "ma\n", std::nullopt },
         }) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.query);
        EXPECT_EQ(LauncherSearch::rank(c.name, c.query), c.rank);
    }
}

// Equal ranks go by name as a file browser orders them: numbers by value,
// letter case only as the last tie-break, equal names in input order.
TEST(LauncherSearch, ResultsOrder)
{
    std::vector<LauncherSearch::App> const apps {
        { "/1", "App 10" }, { "/2", "Notes" }, { "/3", "App 2" }, { "/4", "Mapper" }, { "/5", "Maps" },
        { "/6", "maps" }, { "/7", "Apple Maps" }, { "/8", "Image Map Pro" }, { "/9", "Xmap" }, { "/10", "Maps" },
    };
    // Mapper and the three Maps entries start with the query, Apple Maps and Image Map Pro have it
    // at a later word, and Xmap holds it inside.
    EXPECT_EQ(LauncherSearch::results(apps, "map"), (std::vector<std::string> { "/4", "/5", "/10", "/6", "/7", "/8", "/9" }));
    // A blank query gives every name rank 0, so this is the plain name order, with App 2 ahead of
    // App 10.
    EXPECT_EQ(LauncherSearch::results(apps, " "), (std::vector<std::string> { "/3", "/1", "/7", "/8", "/4", "/5", "/10", "/6", "/2", "/9" }));
    EXPECT_EQ(LauncherSearch::results(apps, "app"), (std::vector<std::string> { "/3", "/1", "/7", "/4" }));
    EXPECT_TRUE(LauncherSearch::results(apps, "zzz").empty());
    EXPECT_TRUE(LauncherSearch::results({}, "").empty());
}

TEST(LauncherGrid, Pages)
{
    auto const grid = LauncherGrid::make(7, 5, 100, 100);
    EXPECT_EQ(grid.perPage(), 35u);
    EXPECT_EQ(grid.pageCount(0), 1u);
    EXPECT_EQ(grid.pageCount(35), 1u);
    EXPECT_EQ(grid.pageCount(36), 2u);
    EXPECT_EQ(grid.range(0, 36), (LauncherGrid::Range { 0, 35 }));
    EXPECT_EQ(grid.range(1, 36), (LauncherGrid::Range { 35, 36 }));
    EXPECT_EQ(grid.range(3, 36), (LauncherGrid::Range { 36, 36 }));
    // Multiplying this page number by 35 would wrap around, yet the range must still be empty and
    // sit at the end of the list.
    EXPECT_EQ(grid.range(std::numeric_limits<std::size_t>::max(), 36), (LauncherGrid::Range { 36, 36 }));
    EXPECT_EQ(grid.range(0, 0), (LauncherGrid::Range { 0, 0 }));
    // Counts below 1 are raised to 1, so a page holds at least one item and the division into
    // pages never divides by zero.
    EXPECT_EQ(LauncherGrid::make(0, -2, 10, 10), (LauncherGrid { 1, 1, 10, 10 }));
    EXPECT_EQ(LauncherGrid::make(0, -2, 10, 10).pageCount(3), 3u);
}

TEST(LauncherGrid, Slots)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    using Slot = LauncherGrid::Slot;
    struct Case {
        char const* name;
        double x, y;
        std::size_t page;
        std::optional<Slot> slot;
    };
    auto const grid = LauncherGrid::make(7, 5, 100, 100);
    // The index is page * 35 + row * 7 + column: the point 50, 450 on page 2 lies in row 4, column
    // 0, so 70 + 28 = 98. The flag is true up to 28 from the cell's centre on each axis
    // separately. The point 27.9 off on both axes passes, though its straight distance is about
    // 39.5.
    for (auto const& c : std::vector<Case> {
             { "centre of slot 8", 150, 150, 0, Slot { 8, true } },
             { "29 from the centre", 179, 150, 0, Slot { 8, false } },
             { "just inside 28", 177.9, 122.1, 0, Slot { 8, true } },
             { "just past 28", 178.00001, 150, 0, Slot { 8, false } },
             { "page 2", 50, 450, 2, Slot { 70 + 28, true } },
             { "origin", 0, 0, 0, Slot { 0, false } },
             { "past the columns", 700, 10, 0, std::nullopt },
             { "past the rows", 10, 500, 0, std::nullopt },
             { "negative", -0.1, 10, 0, std::nullopt },
             { "NaN", nan, 10, 0, std::nullopt },
             { "infinite", inf, 10, 0, std::nullopt },
             { "huge", 1e300, 10, 0, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.slot(c.x, c.y, c.page), c.slot);
    }
    // A cell without a positive width or height can't contain a point, so there is no slot rather
    // than a division by zero.
    EXPECT_EQ(LauncherGrid::make(7, 5, 0, 100).slot(1, 1, 0), std::nullopt);
    EXPECT_EQ(LauncherGrid::make(7, 5, 100, -1).slot(1, 1, 0), std::nullopt);
}
