/*
 * Walks a launch plan through its stages, which must be finished in order, and checks what the Mac
 * Dock step answers before and after the earlier stages are done.
 */
#include "TavraKit/LaunchPlan.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Stage = LaunchPlan::Stage;
using Step = LaunchPlan::MacDockStep;

TEST(LaunchPlan, StagesFinishOnlyInOrder)
{
    LaunchPlan plan;
    EXPECT_TRUE(plan.mayStart(Stage::backdrop));
    EXPECT_FALSE(plan.mayStart(Stage::tavrasDock));
    // A stage finished too early is refused and leaves no trace in done().
    EXPECT_FALSE(plan.finish(Stage::macDock));
    EXPECT_TRUE(plan.done().empty());
    EXPECT_TRUE(plan.finish(Stage::backdrop));
    // Finishing a stage again succeeds but does not add it twice.
    EXPECT_TRUE(plan.finish(Stage::backdrop));
    EXPECT_EQ(plan.done().size(), 1u);
    EXPECT_TRUE(plan.finish(Stage::tavrasDock));
    EXPECT_TRUE(plan.finish(Stage::macDock));
    EXPECT_FALSE(plan.isComplete());
    EXPECT_TRUE(plan.finish(Stage::extras));
    EXPECT_TRUE(plan.isComplete());
    EXPECT_EQ(LaunchPlan::stage(3), Stage::extras);
    EXPECT_EQ(LaunchPlan::stage(4), std::nullopt);
    EXPECT_EQ(LaunchPlan::stage(-1), std::nullopt);
}

TEST(LaunchPlan, MacDockStep)
{
    LaunchPlan fresh;
    LaunchPlan ready;
    // With these two stages done, macDock is next; the untouched plan has to answer wait for each
    // pair of flags.
    ready.finish(Stage::backdrop);
    ready.finish(Stage::tavrasDock);
    struct Case {
        bool wants;
        bool shown;
        Step onFresh;
        Step onReady;
    };
    for (auto const& c : std::vector<Case> {
             { true, true, Step::wait, Step::hide },
             { true, false, Step::wait, Step::wait },
             { false, true, Step::wait, Step::putBackLeftover },
             { false, false, Step::wait, Step::putBackLeftover },
         }) {
        SCOPED_TRACE(std::to_string(c.wants) + std::to_string(c.shown));
        EXPECT_EQ(fresh.macDockStep(c.wants, c.shown), c.onFresh);
        EXPECT_EQ(ready.macDockStep(c.wants, c.shown), c.onReady);
    }
}
