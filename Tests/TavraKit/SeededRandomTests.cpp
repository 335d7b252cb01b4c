/*
 * Pins the exact numbers a seed gives and how far each call moves the generator. Every draw adds
 * one fixed step to state, so the cases read state to see whether a call used a draw. A copy
 * carries its own state and goes on alone.
 */
#include "TavraKit/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using tavras::SeededRandom;

TEST(SeededRandom, ReferenceSplitMix64Sequence)
{
    SeededRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(random.next(), 0x06C45D188009454FULL);
    EXPECT_EQ(random.state, 3 * 0x9E3779B97F4A7C15ULL);
    SeededRandom fresh(0);
    EXPECT_DOUBLE_EQ(fresh.unit(), 0.8833108082136426);
}

TEST(SeededRandom, BoundedIntegers)
{
    SeededRandom random(0);
    std::vector<std::int64_t> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(random.intIn(0, 10));
    // The upper bound is exclusive. The first word is about 0.883 of 2^64, and times 10 gives 8;
    // the second, about 0.432, gives 4.
    EXPECT_EQ(draws, (std::vector<std::int64_t> { 8, 4, 0, 9, 1 }));

    SeededRandom empty(42);
    // An empty range returns its lower bound without drawing, while next(1), with one possible
    // answer, still uses a draw.
    EXPECT_EQ(empty.intIn(7, 7), 7);
    EXPECT_EQ(empty.state, 42u);

    SeededRandom one(5);
    EXPECT_EQ(one.next(1), 0u);
    EXPECT_EQ(one.state, 5 + 0x9E3779B97F4A7C15ULL);

    SeededRandom wide(1);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 64; ++i) {
        auto v = wide.intIn(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        sawNegative |= v < -(std::int64_t(1) << 60);
        sawPositive |= v > (std::int64_t(1) << 60);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(SeededRandom, CopiesAreIndependentGenerators)
{
    SeededRandom a(99);
    a.next();
    auto b = a;
    EXPECT_EQ(a.next(), b.next());
    a.next();
    EXPECT_NE(a.state, b.state);

    SeededRandom d(3);
    // Unlike intIn, doubleIn uses a draw even when its range is empty.
    EXPECT_EQ(d.doubleIn(2.5, 2.5), 2.5);
    EXPECT_EQ(d.state, 3 + 0x9E3779B97F4A7C15ULL);
    std::vector v { 1, 2, 3, 4, 5 };
    // The order std::shuffle yields depends on the standard library, so just the elements are
    // compared.
    std::shuffle(v.begin(), v.end(), d);
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), std::vector { 1, 2, 3, 4, 5 }.begin()));
}
