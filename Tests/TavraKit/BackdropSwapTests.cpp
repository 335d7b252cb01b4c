/*
 * Runs scripted sequences of picks, load results and failures through a BackdropSwap over strings.
 * Each table case is a list of steps; play feeds them in order to a single swap, compares what the
 * call returns, then reads back the shown and the loading item. State carries over from step to
 * step, so a step's expected values depend on the ones before it.
 */
#include "TavraKit/BackdropSwap.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras;

namespace {

using Swap = BackdropSwap<std::string>;
using List = std::vector<std::string>;
using Maybe = std::optional<std::string>;

// The table fills the members by position, so their order matters. away holds the items the call
// hands back, in order; show is read for ready steps alone.
struct Step {
    enum Kind { pick, ready, failed } kind;
    Maybe item;
    List away {};
    bool show = false;
    Maybe shown {};
    Maybe loading {};
};

void play(std::vector<Step> const& steps)
{
    Swap swap;
    int index = 0;
    for (auto const& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        switch (step.kind) {
        case Step::pick: EXPECT_EQ(swap.pick(step.item), step.away); break;
        // ready and failed dereference item, so their steps must name one; a pick may pass none.
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        case Step::ready: EXPECT_EQ(swap.ready(*step.item), (Swap::Ready { step.show, step.away })); break;
        case Step::failed: EXPECT_EQ(swap.failed(*step.item), step.away); break;
        }
        EXPECT_EQ(swap.shown(), step.shown);
        EXPECT_EQ(swap.loading(), step.loading);
    }
}

}

TEST(BackdropSwap, Sequences)
{
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    // A result for an item that is not loading changes nothing, as with the late B after C was
    // picked. Picking nothing during a swap returns the loading B before the shown A. A failed B
    // returns A but stays in loading until the pick of D hands it back. Picking the shown A again
    // loads it anew, so ready returns the old A and shows A.
    Case const cases[] = {
        { "first load, then a swap",
            {
                { Step::pick, "A", {}, false, std::nullopt, "A" },
                { Step::ready, "A", {}, true, "A", std::nullopt },
                { Step::pick, "B", {}, false, "A", "B" },
                { Step::ready, "B", { "A" }, true, "B", std::nullopt },
                { Step::ready, "B", {}, false, "B", std::nullopt },
            } },
        { "a second pick during a swap",
            {
                { Step::pick, "A", {}, false, std::nullopt, "A" }, { Step::ready, "A", {}, true, "A", std::nullopt },
                { Step::pick, "B", {}, false, "A", "B" },
                { Step::pick, "C", { "B" }, false, "A", "C" },
                { Step::ready, "B", {}, false, "A", "C" },
            } },
        { "no backdrop during a swap",
            {
                { Step::pick, "A", {}, false, std::nullopt, "A" }, { Step::ready, "A", {}, true, "A", std::nullopt },
                { Step::pick, "B", {}, false, "A", "B" },
                { Step::pick, std::nullopt, { "B", "A" }, false, std::nullopt, std::nullopt },
            } },
        { "a failure takes the shown one away",
            {
                { Step::pick, "A", {}, false, std::nullopt, "A" }, { Step::ready, "A", {}, true, "A", std::nullopt },
                { Step::pick, "B", {}, false, "A", "B" },
                { Step::failed, "C", {}, false, "A", "B" },
                { Step::failed, "B", { "A" }, false, std::nullopt, "B" },
                { Step::pick, "D", { "B" }, false, std::nullopt, "D" },
            } },
        { "picking the shown item again",
            {
                { Step::pick, "A", {}, false, std::nullopt, "A" }, { Step::ready, "A", {}, true, "A", std::nullopt },
                { Step::pick, "A", {}, false, "A", "A" },
                { Step::ready, "A", { "A" }, true, "A", std::nullopt },
            } },
        { "ready with nothing loading",
            {
                { Step::ready, "A", {}, false, std::nullopt, std::nullopt },
                { Step::failed, "A", {}, false, std::nullopt, std::nullopt },
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.steps);
    }
}
