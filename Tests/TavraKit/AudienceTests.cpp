/*
 * Checks that a default Audience counts as watching and that each of the four flags, set alone, is
 * enough to stop it.
 */
#include "TavraKit/Audience.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(Audience, AnyoneWatchesUnlessTheScreenIsAwayOrTheSaverShows)
{
    EXPECT_TRUE(Audience {}.isWatching());
    EXPECT_FALSE(Audience { .screenSaverShowing = true }.isWatching());
    EXPECT_FALSE(Audience { .screensAsleep = true }.isWatching());
    EXPECT_FALSE(Audience { .screenLocked = true }.isWatching());
    EXPECT_FALSE(Audience { .sessionInactive = true }.isWatching());
}
