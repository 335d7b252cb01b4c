/*
 * Checks how a remembered tab is found again among the titles now showing, and the fixed values
 * used when focusing a window: the order of steps, the action that makes a tab pressable and the
 * text of outcomes. The lookup weighs the old place, the title and the old tab count, and gives
 * nothing when they do not settle it.
 */
#include "TavraKit/Tools/WindowFocus.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::WindowFocus;

TEST(WindowFocus, TabToPress)
{
    using Titles = std::vector<std::string>;
    struct Case {
        char const* name;
        std::ptrdiff_t index;
        char const* title;
        Titles titles;
        // Matters when the title is gone: with three tabs before and now, place 1 is taken as
        // renamed, but with four before the lookup gives up.
        std::ptrdiff_t countWas;
        std::optional<std::size_t> expected;
    };
    for (auto const& c : std::vector<Case> {
             { "same place and title", 1, "B", { "A", "B", "C" }, 3, 1 },
             { "moved to another place", 0, "C", { "A", "B", "C" }, 3, 2 },
             { "renamed in place, same count", 1, "B", { "A", "X", "C" }, 3, 1 },
             { "renamed and the count changed", 1, "B", { "A", "X", "C" }, 4, std::nullopt },
             { "out of range, title gone", 5, "Z", { "A", "B" }, 2, std::nullopt },
             { "out of range, title gone, count equal to old", 5, "Z", { "A", "B" }, 6, std::nullopt },
             { "twins: the old place wins", 1, "B", { "B", "B" }, 2, 1 },
             { "negative place, title found", -1, "B", { "A", "B" }, 2, 1 },
             { "no tabs now", 0, "A", {}, 0, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tabIndex(c.index, c.title, c.titles, c.countWas), c.expected);
    }
}

TEST(WindowFocus, StepsAndOutcomes)
{
    EXPECT_EQ(steps, (std::array { Step::unminimize, Step::raise, Step::makeMain, Step::activateApp }));
    EXPECT_FALSE(canPick({}));
    // Action names are compared with their case, so "axpress" does not count.
    EXPECT_FALSE(canPick({ "AXRaise", "axpress" }));
    EXPECT_TRUE(canPick({ "AXRaise", "AXPress" }));
    EXPECT_EQ(platform::fromRawValue<TabOutcome>("switched on the retry"), TabOutcome::switchedOnRetry);
    EXPECT_EQ(platform::rawValue(TabOutcome::alreadyShown), "already shown");
    // The raw text has spaces, so the enumerator's own spelling does not read back.
    EXPECT_EQ(platform::fromRawValue<TabOutcome>("alreadyShown"), std::nullopt);
    EXPECT_EQ(platform::rawValue(TabOutcome::gone), "gone");
}
