/*
 * Replays sequences of wishes on an AutomationAsk and compares the final state. The second flag of
 * the state is raised only when a wish by the person turns the first from off to on, and switching
 * off clears both, whoever does it.
 */
#include "TavraKit/Moments/AutomationAsk.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tavras;

TEST(AutomationAsk, OffersThePromptOnlyRightAfterThePersonSwitchesTheControlsOn)
{
    // Each wish is (wanted, byPerson); the state after the last one.
    struct Case {
        char const* name;
        AutomationAsk start;
        std::vector<std::pair<bool, bool>> wishes;
        AutomationAsk expected;
    };
    // In "already wanted when the person switches", the app's wish gives { true, false }. The
    // person's wish then changes nothing, because the controls were already on, so the second flag
    // stays down.
    Case const cases[] = {
        { "default", {}, {}, { false, false } },
        { "switched on by the person", {}, { { true, true } }, { true, true } },
        { "switched on twice by the person", {}, { { true, true }, { true, true } }, { true, true } },
        { "switched on by the app", {}, { { true, false } }, { true, false } },
        { "already wanted when the person switches", {}, { { true, false }, { true, true } }, { true, false } },
        { "an app change keeps a granted ask", {}, { { true, true }, { true, false } }, { true, true } },
        { "off by the person withdraws", { true, true }, { { false, true } }, { false, false } },
        { "off by the app withdraws", { true, true }, { { false, false } }, { false, false } },
        { "off, then on again by the person", {}, { { true, true }, { false, true }, { true, true } }, { true, true } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The wishes run on a copy because the table is const, and their order decides the result.
        auto ask = c.start;
        for (auto [wanted, byPerson] : c.wishes)
            ask.want(wanted, byPerson);
        EXPECT_EQ(ask, c.expected);
    }
}
