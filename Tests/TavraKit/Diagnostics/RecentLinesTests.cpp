#include "TavraKit/Diagnostics/RecentLines.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras;
using Lines = std::vector<std::string>;

TEST(RecentLines, ACapacityBelowOneKeepsOnlyTheLastLine)
{
    for (std::int64_t capacity : { 0, -5, 1 }) {
        SCOPED_TRACE(capacity);
        RecentLines ring(capacity);
        EXPECT_EQ(ring.capacity(), 1);
        EXPECT_EQ(ring.lines(), Lines {});
        ring.append("a");
        ring.append("b");
        EXPECT_EQ(ring.lines(), Lines { "b" });
    }
}

TEST(RecentLines, AFullRingDropsTheOldestLines)
{
    RecentLines ring(3);
    ring.append("a");
    ring.append("b");
    EXPECT_EQ(ring.lines(), (Lines { "a", "b" }));
    for (auto line : { "c", "d", "e" })
        ring.append(line);
    EXPECT_EQ(ring.lines(), (Lines { "c", "d", "e" }));

}

TEST(RecentLines, RingsWithTheSameLinesInOtherSlotsDiffer)
{
    RecentLines wrapped(2);
    for (auto line : { "x", "a", "b" })
        wrapped.append(line);
    RecentLines plain(2);
    plain.append("a");
    plain.append("b");
    EXPECT_EQ(wrapped.lines(), plain.lines());
    EXPECT_NE(wrapped, plain);
}
