/*
 * Pins seeded noise to exact doubles at lattice points and at a cell's centre, then checks one
 * entry of a 4x4 Bayer matrix.
 */
#include "TavraKit/SkyNoise.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SkyNoise, LatticeValuesAndSmoothing)
{
    struct Case {
        double x, y;
        std::uint64_t seed;
        double value;
    };
    // The value at 0.5, 0.5 is the mean of the four corners listed for seed 1.
    for (auto const& c : std::vector<Case> {
             { 0, 0, 0, 0 },
             { 0, 0, 1, 0.7890715058824666 },
             { 1, 0, 1, 0.5473327563977917 },
             { 0, 1, 1, 0.9793764066019556 },
             { 1, 1, 1, 0.21576677924617194 },
             { 0.5, 0.5, 1, 0.6328868620320964 },
             { -1, 0, 1, 0.8310608818769241 },
         }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " seed " << c.seed);
        EXPECT_DOUBLE_EQ(SkyNoise::value(c.x, c.y, c.seed), c.value);
    }
}

TEST(SkyNoise, BayerEntryOfAPixel)
{
    // Column 5 % 4 = 1 and row 6 % 4 = 2 give index 9; (11 + 0.5) / 16 is 0.71875.
    EXPECT_EQ(SkyNoise::bayerMatrix[(6 % 4) * 4 + (5 % 4)], 11);
    EXPECT_EQ((SkyNoise::bayerMatrix[9] + 0.5) * 0.0625, 0.71875);
}
