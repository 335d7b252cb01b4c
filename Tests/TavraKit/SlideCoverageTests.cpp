/*
 * Runs a script through one coverage object, whose epoch steps forward when sliding starts or
 * stops, and then times a short burst. Each found set carries the epoch it was read in, so a set
 * read before the latest change is turned away.
 */
#include "TavraKit/SlideCoverage.hpp"

#include <gtest/gtest.h>

#include <variant>

using namespace tavras;
using Indices = std::set<int>;

TEST(SlideCoverage, EpochsAcrossSlides)
{
    struct Slide {
        bool sliding;
    };
    struct Found {
        Indices covered;
        int readIn;
    };
    struct Step {
        std::variant<Slide, Found> action;
        bool answer;
        int epoch;
        Indices paused;
    };
    // The second Found was read in epoch 0 but arrives in epoch 1, so it is refused. The next one
    // is accepted, yet nothing is paused while the slide lasts. Repeating a slide state leaves the
    // epoch alone.
    std::vector<Step> const steps {
        { Slide { false }, false, 0, {} },
        { Found { { 0 }, 0 }, true, 0, { 0 } },
        { Slide { true }, true, 1, {} },
        { Found { { 1 }, 0 }, false, 1, {} },
        { Found { { 1 }, 1 }, true, 1, {} },
        { Slide { true }, false, 1, {} },
        { Slide { false }, true, 2, {} },
        { Found { { 1 }, 1 }, false, 2, {} },
        { Found { { 1 }, 2 }, true, 2, { 1 } },
    };
    SlideCoverage coverage;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        auto const& step = steps[i];
        bool const answer = std::holds_alternative<Slide>(step.action)
            ? coverage.slide(std::get<Slide>(step.action).sliding)
            : coverage.found(std::get<Found>(step.action).covered, std::get<Found>(step.action).readIn);
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(coverage.epoch(), step.epoch);
        EXPECT_EQ(coverage.paused(), step.paused);
    }
}

TEST(CoverageBurst, RunsFor1point5Seconds)
{
    CoverageBurst burst;
    EXPECT_FALSE(burst.runs(0, true));
    burst.start(10.0);
    struct Case {
        double now;
        bool anyPaused;
        bool runs;
    };
    // Started at 10.0, the burst is over at exactly 11.5, and at 10.5 it does not run because
    // nothing is paused.
    Case const cases[] = {
        { 10.0, true, true },
        { 11.49, true, true },
        { 11.5, true, false },
        { 10.5, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(burst.runs(c.now, c.anyPaused), c.runs);
    }
    // A second start moves the end to 12.5, so 12.4 still runs.
    burst.start(11.0);
    EXPECT_TRUE(burst.runs(12.4, true));
}
