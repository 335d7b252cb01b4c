#include "TavraKit/LidSweep.hpp"
#include "TavraKit/LidStandIn.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(LidSweep, ClosesHoldsAndOpens)
{
    struct Case {
        double t;
        double angle;
    };
    // The sweep closes in 2.2 s, holds until 2.8 s and is open again at 5 s; times outside are
    // clamped. At 0.55 s, a quarter of the closing, the eased share is 0.15625, so the angle is
    // 92.8125.
    for (auto const& c : std::vector<Case> {
             { -1, 110 }, { 0, 110 }, { 1.1, 55 }, { 2.2, 0 }, { 2.5, 0 }, { 2.8, 0 }, { 3.9, 55 }, { 5, 110 }, { 9, 110 },
             { 0.55, 110 * (1 - 0.25 * 0.25 * 2.5) } }) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(LidSweep::angle(c.t), c.angle, 1e-9);
    }
}

TEST(LidStandIn, Plan)
{
    struct Case {
        bool hasPicture, isReading, neededNow, captureAllowed;
        LidStandIn expected;
    };
    // An existing picture ends the matter. Otherwise an immediate need wins even over a running
    // read; without one, a running read or allowed capture means no read is started.
    for (auto const& c : std::vector<Case> {
             { true, false, true, false, LidStandIn::none },
             { true, true, false, false, LidStandIn::none },
             { false, false, true, false, LidStandIn::readNow },
             { false, true, true, true, LidStandIn::readNow },
             { false, false, false, true, LidStandIn::none },
             { false, true, false, true, LidStandIn::none },
             { false, false, false, false, LidStandIn::readInBackground },
             { false, true, false, false, LidStandIn::none },
         }) {
        SCOPED_TRACE(::testing::Message() << c.hasPicture << c.isReading << c.neededNow << c.captureAllowed);
        EXPECT_EQ(LidStandIns::plan(c.hasPicture, c.isReading, c.neededNow, c.captureAllowed), c.expected);
    }
}
