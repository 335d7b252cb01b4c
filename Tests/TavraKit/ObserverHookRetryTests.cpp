/*
 * Pins the wait before each retry, with no value for counts below 1 or from 8 upwards.
 */
#include "TavraKit/ObserverHookRetry.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ObserverHookRetry, DoublesUpToEightSecondsThenGivesUp)
{
    std::vector<std::optional<double>> waits;
    for (int tries = -1; tries <= 9; ++tries)
        waits.push_back(ObserverHookRetry::wait(tries));
    std::vector<std::optional<double>> const expected { std::nullopt, std::nullopt, 1, 2, 4, 8, 8, 8, 8, std::nullopt, std::nullopt };
    EXPECT_EQ(waits, expected);

    // Waits exist for counts 1 to 7, so the sum is 1 + 2 + 4 + 4 * 8 = 39.
    double total = 0;
    for (int tries = 1; tries < ObserverHookRetry::tries; ++tries)
        total += *ObserverHookRetry::wait(tries);
    EXPECT_EQ(total, 39);
}
