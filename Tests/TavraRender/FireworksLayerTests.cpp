/*
 * Checks how fireworks are laid out as emitter layers: how many launchers an area gets, how each
 * one turns its schedule into a looping flight path and a list of particle cells, and how a
 * strength switches launchers on and off. Schedules are built from fixed seeds, and the expected
 * positions, times and cell counts are worked out from the same schedule that the launcher was
 * given.
 */
#include "TavraRender/FireworksLayer.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using platform::EmitterLayer;

namespace {

// The counter lives inside the closure, so each call of this function starts again at 0 and hands
// out 0, 1, 2 and so on, which makes the schedules repeatable.
FireworksLayer::Seeds counting()
{
    return [n = std::uint64_t { 0 }]() mutable { return n++; };
}

// Keeps the order of the sublayers, which the strength test relies on. A sublayer that is no
// emitter would give a null entry, not be skipped.
std::vector<std::shared_ptr<EmitterLayer>> launchersOf(platform::Layer const& container)
{
    std::vector<std::shared_ptr<EmitterLayer>> result;
    for (auto const& layer : container.sublayers())
        result.push_back(std::dynamic_pointer_cast<EmitterLayer>(layer));
    return result;
}

}

TEST(FireworksLayer, LaunchersFollowTheArea)
{
    struct Case {
        platform::Size area;
        int count;
        double meanGap;
    };
    for (auto const& c : std::vector<Case> {
             { { 1440, 900 }, 4, 6.944 }, { { 2560, 1440 }, 7, 6.836 }, { { 1280, 200 }, 7, 7 }, { { 300, 200 }, 7, 7 }, { { 400, 400 }, 2, 12.5 } }) {
        SCOPED_TRACE(c.area.width);
        auto plan = FireworksLayer::launchers(c.area);
        EXPECT_EQ(plan.count, c.count);
        // The gaps in the table are rounded to three decimals, hence the tolerance.
        EXPECT_NEAR(plan.meanGap, c.meanGap, 1e-3);
    }
    auto container = FireworksLayer::make({ 1440, 900 }, 40, false, counting());
    // The margin of 40 is added on every side: the origin moves to -40 and the size grows by 80,
    // from 1440 × 900 to 1520 × 980.
    EXPECT_EQ(container->frame(), (platform::Rect { -40, -40, 1520, 980 }));
    EXPECT_EQ(container->sublayers().size(), 4U);
}

// The path holds a first and a last point plus three for each shell. Both ends are the same point,
// so the emitter does not jump when the schedule starts over.
TEST(FireworksLayer, LauncherLoopsItsScheduleAndClosesItsPath)
{
    FireworkSchedule const schedule(3, 7, 6, 5, false);
    auto launcher = FireworksLayer::launcher(schedule, { 1000, 500 }, 40, false);
    EXPECT_DOUBLE_EQ(launcher->duration(), schedule.duration());
    EXPECT_TRUE(std::isinf(launcher->repeatCount()));
    EXPECT_EQ(launcher->actions(), (std::set<std::string> { "birthRate", "hidden" }));

    auto flight = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(launcher->animation("flight"));
    ASSERT_TRUE(flight);
    ASSERT_EQ(flight->values.size(), 2 + (3 * schedule.shells().size()));
    EXPECT_EQ(flight->values.front(), flight->values.back());
    auto const start = std::get<platform::Point>(flight->values.front());
    // The start lies within the margin of 40, outside the area itself.
    EXPECT_DOUBLE_EQ(start.y, 20);
    EXPECT_DOUBLE_EQ(start.x, (schedule.shells()[0].launchX * 1000) + 40);
    EXPECT_EQ(flight->keyTimes.front(), 0);
    EXPECT_EQ(flight->keyTimes.back(), 1);
    EXPECT_EQ(flight->timingFunctions.size(), flight->values.size() - 1);
    EXPECT_EQ(flight->beginTime, -schedule.duration());
    // Index 2 is the first shell's burst point. Heights scale with the area and then shift by the
    // margin: a burstY of 0.5 would give 0.5 × 500 + 40 = 290.
    auto const burst = std::get<platform::Point>(flight->values[2]);
    EXPECT_DOUBLE_EQ(burst.y, (schedule.shells()[0].burstY * 500) + 40);
}

TEST(FireworksLayer, ShellCellsFollowTheirKind)
{
    for (bool calm : { false, true }) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            FireworkSchedule const schedule(seed, 7, 6, 5, calm);
            auto cells = FireworksLayer::launcher(schedule, { 1000, 500 }, 40, calm)->emitterCells();
            // The cells of all shells lie in one flat list, in shell order, so this index moves on
            // by the size of each shell's group.
            std::size_t at = 0;
            for (auto const& shell : schedule.shells()) {
                // Two cells come first, then three for twoTone, one for crackle or two for other
                // kinds, and one more unless calm. A twoTone shell thus takes 6 cells, or 5 when
                // calm.
                std::size_t const count = 2 + (shell.kind == FireworkShell::Kind::twoTone ? 3 : shell.kind == FireworkShell::Kind::crackle ? 1 : 2) + (calm ? 0 : 1);
                // Stops the test before the indexing below could run past the end of the list.
                ASSERT_LE(at + count, cells.size());
                EXPECT_FLOAT_EQ(cells[at].birthRate, 90);
                EXPECT_DOUBLE_EQ(cells[at].beginTime, shell.launch);
                EXPECT_FLOAT_EQ(cells[at + 1].birthRate, 40);
                EXPECT_DOUBLE_EQ(cells[at + 2].beginTime, shell.burst());
                EXPECT_DOUBLE_EQ(cells[at + 2].velocity, shell.radius * 500 / 0.9);
                if (shell.kind == FireworkShell::Kind::crackle) {
                    EXPECT_EQ(cells[at + 2].emitterCells.size(), 1U);
                    EXPECT_EQ(cells[at + 2].contents, cells[at].contents);
                }
                if (!calm) {
                    EXPECT_DOUBLE_EQ(cells[at + count - 1].scale, 2.5);
                }
                at += count;
            }
            // Nothing may be left over after the last shell.
            EXPECT_EQ(at, cells.size());
        }
    }
}

TEST(FireworksLayer, StrengthSwitchesWholeLaunchers)
{
    auto container = FireworksLayer::make({ 1440, 900 }, 40, false, counting());
    auto launchers = launchersOf(*container);
    ASSERT_EQ(launchers.size(), 4U);
    struct Case {
        float strength;
        int active;
    };
    for (auto const& c : std::vector<Case> { { 0, 0 }, { -1, 0 }, { 0.01F, 1 }, { 0.1F, 1 }, { 0.5F, 2 }, { 0.625F, 3 }, { 1, 4 } }) {
        SCOPED_TRACE(c.strength);
        FireworksLayer::setStrength(c.strength, *container);
        for (std::size_t i = 0; i < launchers.size(); ++i)
            EXPECT_EQ(launchers[i]->birthRate(), static_cast<int>(i) < c.active ? 1 : 0) << i;
    }
}
