/*
 * Feeds one detector a series of samples and checks which keys it reports as arriving. Each answer
 * depends on the sample before, so the samples must stay in order and share one object.
 */
#include "TavraKit/DesktopArrival.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using Offsets = std::map<int, double>;
using Keys = std::set<int>;

TEST(DesktopArrival, FallingOffsetsArrive)
{
    double const nan = std::nan("");
    struct Sample {
        Offsets offsets;
        Keys arriving;
    };
    // A fall must exceed 1: 10 to 9 is not enough, 10 to 8.5 is. Key 2 is missing from the third
    // sample, so its later 0 has nothing to be compared with. A NaN breaks the comparison in the
    // same way for keys 3 and 4.
    std::vector<Sample> const samples {
        { { { 1, 10 }, { 2, 10 }, { 3, 10 }, { 4, 10 } }, {} },
        { { { 1, 9 }, { 2, 8.5 }, { 3, 11 }, { 4, 10 } }, { 2 } },
        { { { 1, 7.9 }, { 3, nan } }, { 1 } },
        { { { 1, 5 }, { 2, 0 }, { 3, 0 } }, { 1 } },
        { { { 3, -5 }, { 4, nan } }, { 3 } },
        { { { 4, -100 } }, {} },
    };
    DesktopArrival arrival;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrival.arriving(samples[i].offsets), samples[i].arriving);
    }
}
