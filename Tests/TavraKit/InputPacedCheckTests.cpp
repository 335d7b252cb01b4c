/*
 * Pins both limits: input exactly 60 seconds old still allows a check, and at 300 seconds the
 * delay becomes 600.
 */
#include "TavraKit/InputPacedCheck.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(InputPacedCheck, ChecksOnlyAfterInputAndSlowsDownWhileAway)
{
    InputPacedCheck const check { .interval = 60, .awayInterval = 600, .awayAfter = 300 };
    EXPECT_TRUE(check.shouldCheck(60, 5));
    EXPECT_TRUE(check.shouldCheck(60, 60));
    EXPECT_FALSE(check.shouldCheck(60, 61));

    EXPECT_EQ(check.nextDelay(299), 60);
    EXPECT_EQ(check.nextDelay(300), 600);
}
