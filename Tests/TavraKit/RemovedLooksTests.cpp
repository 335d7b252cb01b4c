/*
 * Checks which look id stands in for a stored one that is no longer built in. An id that is still
 * present, or that is not a built-in id, is returned unchanged; others get a replacement that
 * exists in the given set.
 */
#include "TavraKit/RemovedLooks.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;

TEST(RemovedLooks, Surviving)
{
    struct Case {
        char const* id;
        std::set<std::string> builtIn;
        char const* expected;
    };
    // The first candidate is the listed closest look, or the id with its "scene-", "scene2-" or
    // "scene3-" prefix removed. If the set lacks it, "builtin.blue-hour-pines" is next, and
    // "builtin.mac-default" is the last resort, returned even when the set is empty.
    for (auto const& c : std::vector<Case> {
             { "builtin.cozy-cabin", { "builtin.snowed-in-cabin", "builtin.blue-hour-pines" }, "builtin.snowed-in-cabin" },
             { "builtin.cozy-cabin", { "builtin.blue-hour-pines" }, "builtin.blue-hour-pines" },
             { "builtin.cozy-cabin", {}, "builtin.mac-default" },
             { "own.cozy-cabin", {}, "own.cozy-cabin" },
             { "builtin.still-here", { "builtin.still-here" }, "builtin.still-here" },
             { "builtin.scene-quiet-pier", { "builtin.quiet-pier" }, "builtin.quiet-pier" },
             { "builtin.scene2-quiet-pier", { "builtin.quiet-pier" }, "builtin.quiet-pier" },
             { "builtin.scene3-quiet-pier", { "builtin.quiet-pier" }, "builtin.quiet-pier" },
             // The candidate is not looked up again.
             { "builtin.scene-cozy-cabin", { "builtin.snowed-in-cabin", "builtin.blue-hour-pines" }, "builtin.blue-hour-pines" },
             { "builtin.unknown", { "builtin.blue-hour-pines" }, "builtin.blue-hour-pines" },
         }) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RemovedLooks::surviving(c.id, c.builtIn), c.expected);
    }
    EXPECT_EQ(RemovedLooks::closest().size(), 20u);
}
