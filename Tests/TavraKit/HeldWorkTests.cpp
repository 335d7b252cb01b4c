/*
 * Checks a mark for postponed work: asking while nobody watches sets it, taking it clears it, and
 * asking while watched returns true and clears it too.
 */
#include "TavraKit/HeldWork.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(HeldWork, WorkPutOffWhileNobodyWatchesIsOwedOnce)
{
    HeldWork work;
    EXPECT_FALSE(work.ask(false));
    EXPECT_TRUE(work.isPending());
    EXPECT_TRUE(work.takePending());
    EXPECT_FALSE(work.takePending());
    EXPECT_FALSE(work.isPending());
}

TEST(HeldWork, ARunWhileWatchedCoversTheEarlierMark)
{
    HeldWork work;
    work.ask(false);
    EXPECT_TRUE(work.ask(true));
    EXPECT_FALSE(work.isPending());
    EXPECT_FALSE(work.takePending());
}
