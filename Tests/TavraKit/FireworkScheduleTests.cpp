/*
 * Checks a firework schedule that follows entirely from its constructor arguments: a seed, a gap
 * between launches, a number of palettes, a number of shells and a calm flag. One seed is compared
 * with exact figures, and sweeps over many seeds check the ranges and the relations between
 * shells. Other tests cover out-of-range arguments and show that the calm flag leaves the timing
 * alone.
 */
#include "TavraKit/FireworkSchedule.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tavras;
using Kind = FireworkShell::Kind;

TEST(FireworkSchedule, MatchesTheWorkedExample)
{
    // The figures below hold for seed 0 only. A change in how the seed's values are drawn or used
    // can move them even while the range checks in the other tests still pass.
    FireworkSchedule const schedule(0, 10, 6, 5, false);
    ASSERT_EQ(schedule.shells().size(), 5U);
    auto const& first = schedule.shells()[0];
    EXPECT_EQ(first.kind, Kind::peony);
    EXPECT_NEAR(first.launch, 5.665616, 1e-6);
    EXPECT_NEAR(first.flight, 1.322132, 1e-6);
    EXPECT_NEAR(first.launchX, 0.727488, 1e-6);
    EXPECT_NEAR(first.burstX, 0.706457, 1e-6);
    EXPECT_NEAR(first.burstY, 0.807072, 1e-6);
    EXPECT_NEAR(first.radius, 0.136615, 1e-6);
    EXPECT_EQ(first.color, 5);
    EXPECT_EQ(first.second, 1);
    // Both terms are already rounded to six places, so their errors can add up; hence the doubled
    // tolerance.
    EXPECT_NEAR(first.burst(), 5.665616 + 1.322132, 2e-6);
    std::vector<double> const launches { 5.665616, 19.193575, 31.374035, 43.939284, 54.463334 };
    std::vector<Kind> const kinds { Kind::peony, Kind::peony, Kind::peony, Kind::twoTone, Kind::twoTone };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(schedule.shells()[i].launch, launches[i], 1e-6) << i;
        EXPECT_EQ(schedule.shells()[i].kind, kinds[i]) << i;
    }
    // The schedule does not end with the last launch at 54.463334 but runs about 14.07 beyond it.
    EXPECT_NEAR(schedule.duration(), 68.535310, 1e-6);
}

TEST(FireworkSchedule, IsReproducibleAndKeepsItsRanges)
{
    FireworkSchedule const a(42, 7, 6, 5, false);
    FireworkSchedule const b(42, 7, 6, 5, false);
    FireworkSchedule const c(43, 7, 6, 5, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // Even seeds run calm and odd ones lively, so both modes go through the same range checks.
        FireworkSchedule const schedule(seed, 9, 6, 8, seed % 2 == 0);
        double previous = -1;
        for (auto const& shell : schedule.shells()) {
            if (seed % 2 == 0) {
                EXPECT_NE(shell.kind, Kind::crackle);
            }
            EXPECT_GE(shell.launchX, 0.04);
            EXPECT_LE(shell.launchX, 0.96);
            EXPECT_LE(std::abs(shell.launchX - shell.burstX), 0.04);
            EXPECT_GE(shell.flight, 1.1);
            EXPECT_LE(shell.flight, 1.6);
            EXPECT_NE(shell.color, shell.second);
            // The starting value of -1 means there is no earlier shell, so the first launch is not
            // held to the gap limits.
            if (previous >= 0) {
                // A gap of 9 may vary by 5 either way, which gives 4 to 14. The stretch after the
                // last launch keeps the same limits.
                EXPECT_GE(shell.launch - previous, 4);
                EXPECT_LE(shell.launch - previous, 14);
            }
            previous = shell.launch;
        }
        double const tail = schedule.duration() - schedule.shells().back().launch;
        EXPECT_GE(tail, 4);
        EXPECT_LE(tail, 14);
    }
}

TEST(FireworkSchedule, ClampsGapsCountsAndPalettes)
{
    // A gap of 3 counts as 4, and at 4 there is no room left to vary, so launches lie exactly 4
    // apart. Only the first may come sooner.
    FireworkSchedule const tight(5, 3, 6, 6, false);
    EXPECT_LE(tight.shells()[0].launch, 4);
    for (std::size_t i = 1; i < tight.shells().size(); ++i)
        EXPECT_DOUBLE_EQ(tight.shells()[i].launch - tight.shells()[i - 1].launch, 4);
    EXPECT_EQ(FireworkSchedule(5, -2, 6, 3, false).duration(), FireworkSchedule(5, 4, 6, 3, false).duration());

    EXPECT_EQ(FireworkSchedule(1, 8, 6, 0, false).shells().size(), 1U);
    EXPECT_EQ(FireworkSchedule(1, 8, 6, -3, false).shells().size(), 1U);

    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        FireworkSchedule const two(seed, 8, 2, 4, false);
        // With two palettes the second colour has to be the other one: 1 - 0 = 1 and 1 - 1 = 0.
        for (auto const& shell : two.shells())
            EXPECT_EQ(shell.second, 1 - shell.color);
        // Zero palettes count as one. This is the case where both colours may be the same, since
        // there is no other to choose.
        for (int palettes : { 1, 0 }) {
            FireworkSchedule const one(seed, 8, palettes, 4, false);
            for (auto const& shell : one.shells()) {
                EXPECT_EQ(shell.color, 0);
                EXPECT_EQ(shell.second, 0);
            }
        }
    }
}

TEST(FireworkSchedule, CalmTurnsOnlyCracklesIntoPeonies)
{
    std::set<Kind> calmKinds;
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        FireworkSchedule const lively(seed, 9, 6, 8, false);
        FireworkSchedule const calm(seed, 9, 6, 8, true);
        ASSERT_EQ(calm.shells().size(), lively.shells().size());
        EXPECT_EQ(calm.duration(), lively.duration());
        for (std::size_t i = 0; i < calm.shells().size(); ++i) {
            // The calm shell must match the lively one in every field but the kind. Replacing a
            // crackle may therefore not disturb the values used for the shells after it.
            FireworkShell expected = lively.shells()[i];
            if (expected.kind == Kind::crackle)
                expected.kind = Kind::peony;
            EXPECT_EQ(calm.shells()[i], expected) << seed << " " << i;
            calmKinds.insert(calm.shells()[i].kind);
        }
    }
    // Over 100 seeds the other three kinds all still turn up, so calm does not flatten everything
    // to peonies.
    EXPECT_EQ(calmKinds, (std::set<Kind> { Kind::peony, Kind::twoTone, Kind::ring }));
}
