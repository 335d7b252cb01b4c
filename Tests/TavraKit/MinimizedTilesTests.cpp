/*
 * Checks two small rules by table: which candidates get a tile, reported as indexes into the list
 * passed in, and whether a count of entries means the trash holds anything.
 */
#include "TavraKit/MinimizedTiles.hpp"
#include "TavraKit/TrashFullness.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(MinimizedTiles, OnlyKnownMinimisedWindowsOfAShownApp)
{
    using C = MinimizedTiles::Candidate;
    std::vector<C> const mixed { C { true }, C {}, C { false }, C { true } };
    // The default candidate at 1 and the false one at 2 both drop out, leaving indexes 0 and 3.
    EXPECT_EQ(MinimizedTiles::tiles(mixed, false), (std::vector<int> { 0, 3 }));
    EXPECT_TRUE(MinimizedTiles::tiles(mixed, true).empty());
    EXPECT_TRUE(MinimizedTiles::tiles({}, false).empty());
}

TEST(TrashFullness, TheFindersOwnFileIsNoItem)
{
    struct Case {
        std::optional<int> entries;
        bool finderFile;
        std::optional<bool> holds;
    };
    // One entry counts as nothing when finderFile is set, but two still count. An unknown count
    // stays unknown either way.
    Case const cases[] = {
        { 1, true, false },
        { 1, false, true },
        { 0, false, false },
        { 2, true, true },
        { std::nullopt, false, std::nullopt },
        { std::nullopt, true, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries.value_or(-1) << " " << c.finderFile);
        EXPECT_EQ(TrashFullness::holdsItems(c.entries, c.finderFile), c.holds);
    }
}
