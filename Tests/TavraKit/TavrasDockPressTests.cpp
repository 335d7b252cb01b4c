/*
 * Pins two dock rules by table: where a pressed tile is found after the row's keys have changed,
 * and which hold the dock's art gets. A press is taken from an index and a key list, remembers the
 * key, and is looked up again in each later list. The motion cases combine a scene's hold with an
 * out flag and a covered flag.
 */
#include "TavraKit/TavrasDockMotion.hpp"
#include "TavraKit/TavrasDockPress.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Keys = std::vector<std::string>;

TEST(TavrasDockPress, FollowsTheKeyAcrossRebuilds)
{
    Keys const keys { "app-/A.app", "widget-w", "divider-1", "trash" };
    EXPECT_EQ(TavrasDockPress::at(-1, keys), std::nullopt);
    EXPECT_EQ(TavrasDockPress::at(4, keys), std::nullopt);
    EXPECT_EQ(TavrasDockPress::at(0, {}), std::nullopt);
    auto const press = TavrasDockPress::at(1, keys);
    // Has to stop the test here, because the lines below dereference the optional.
    ASSERT_TRUE(press);
    EXPECT_EQ(press->key, "widget-w");
    struct Case {
        char const* name;
        Keys now;
        std::optional<int> index;
    };
    // The press was on widget-w at 1, so one tile inserted before it gives 2, and its removal
    // gives no index instead of a neighbour's.
    Case const cases[] = {
        { "unchanged", keys, 1 },
        { "a tile inserted before", { "app-/B.app", "app-/A.app", "widget-w", "divider-1", "trash" }, 2 },
        { "the pressed tile removed", { "app-/A.app", "divider-1", "trash" }, std::nullopt },
        { "two equal keys give the first", { "widget-w", "app-/A.app", "widget-w" }, 0 },
        { "a key is a whole text", { "widget-w2", "widget-", "widget-w" }, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(press->index(c.now), c.index);
        // The one-step form must agree with taking the press and then looking it up.
        EXPECT_EQ(TavrasDockPress::moved(1, keys, c.now), c.index);
    }
    // Index 9 is past the four keys, so there is no press to follow even though the row is
    // unchanged.
    EXPECT_EQ(TavrasDockPress::moved(9, keys, keys), std::nullopt);
}

TEST(TavrasDockMotion, HoldsTheDockArt)
{
    struct Case {
        MotionHold scene;
        bool isOut;
        bool covered;
        MotionHold expected;
    };
    // In these rows only a moving scene changes: it freezes unless the dock is out and uncovered.
    // Rest and freeze come back as given.
    Case const cases[] = {
        { MotionHold::moving, true, false, MotionHold::moving },
        { MotionHold::moving, true, true, MotionHold::freeze },
        { MotionHold::moving, false, false, MotionHold::freeze },
        { MotionHold::moving, false, true, MotionHold::freeze },
        { MotionHold::rest, true, false, MotionHold::rest },
        { MotionHold::rest, false, true, MotionHold::rest },
        { MotionHold::freeze, true, false, MotionHold::freeze },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.scene) << c.isOut << c.covered);
        EXPECT_EQ(TavrasDockMotion::hold(c.scene, c.isOut, c.covered), c.expected);
    }
    EXPECT_FALSE(TavrasDockMotion::takesCovered(true, true));
    EXPECT_TRUE(TavrasDockMotion::takesCovered(true, false));
    EXPECT_TRUE(TavrasDockMotion::takesCovered(false, true));
    EXPECT_TRUE(TavrasDockMotion::takesCovered(false, false));
}
