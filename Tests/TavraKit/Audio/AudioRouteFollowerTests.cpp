/*
 * Decides whether sound should restart when the output route changes. A test tells the follower
 * which route was started, then asks about a current route, whether the engine runs, and the time
 * in seconds. Granted restarts are remembered and limited to three within ten seconds, so times
 * must be passed in rising order.
 */
#include "TavraKit/Audio/AudioRouteFollower.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

AudioRoute const speakers { .deviceID = 4, .sampleRate = 48000, .channels = 2 };
AudioRoute const headphones { .deviceID = 5, .sampleRate = 44100, .channels = 2 };

}

TEST(AudioRouteFollower, GrantsThreeRestartsInAnyTenSeconds)
{
    AudioRouteFollower follower;
    follower.started(speakers);
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 0));
    follower.started(headphones);
    EXPECT_TRUE(follower.shouldRestart(speakers, true, 1));
    follower.started(speakers);
    // No start is reported after this grant, so the follower still holds the speakers and the
    // headphones keep counting as a change below.
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 2));
    EXPECT_FALSE(follower.shouldRestart(headphones, true, 3));
    // The restart at 0 is exactly ten seconds old at 10 and no longer counts.
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 10));
    EXPECT_FALSE(follower.shouldRestart(headphones, true, 10.5));
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 11));
}

TEST(AudioRouteFollower, ARefusalDoesNotSpendTheBudget)
{
    AudioRouteFollower follower;
    for (double at : { 0.0, 1.0, 2.0 })
        EXPECT_TRUE(follower.shouldRestart(headphones, true, at));
    EXPECT_FALSE(follower.shouldRestart(headphones, true, 3));
    EXPECT_FALSE(follower.shouldRestart(headphones, true, 9));
    // Only the grants at 1 and 2 are still in the window. Had the refusals at 3 and 9 counted,
    // this would be refused too.
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 10.5));
}

TEST(AudioRouteFollower, AnUnchangedRouteRestartsOnlyAStoppedEngine)
{
    AudioRouteFollower follower;
    follower.started(speakers);
    EXPECT_EQ(follower.route(), speakers);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(follower.shouldRestart(speakers, true, i));
    EXPECT_TRUE(follower.shouldRestart(speakers, false, 5));
    EXPECT_TRUE(follower.shouldRestart(speakers, false, 6));
    EXPECT_TRUE(follower.shouldRestart(speakers, false, 7));
    // The stopped engine used up three grants at 5, 6 and 7. The five refusals before them cost
    // nothing.
    EXPECT_FALSE(follower.shouldRestart(speakers, false, 8));
    // A new sample rate on the same device is a new route.
    AudioRouteFollower fresh;
    fresh.started(speakers);
    EXPECT_TRUE(fresh.shouldRestart(AudioRoute { .deviceID = 4, .sampleRate = 44100, .channels = 2 }, true, 0));
}

TEST(AudioRouteFollower, NoUsableRouteAlwaysRestartsWithoutCounting)
{
    AudioRouteFollower follower;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(follower.shouldRestart(std::nullopt, true, i * 0.1));
    // All three grants are still available although ten restarts without a route came within the
    // second before.
    for (double at : { 1.0, 1.1, 1.2 })
        EXPECT_TRUE(follower.shouldRestart(headphones, true, at));
}

TEST(AudioRouteFollower, ResetFreesTheBudget)
{
    AudioRouteFollower follower;
    for (double at : { 0.0, 0.1, 0.2 })
        follower.shouldRestart(headphones, true, at);
    EXPECT_FALSE(follower.shouldRestart(headphones, true, 0.3));
    follower.reset();
    // The three grants are less than half a second old here, so only the reset can explain this
    // one.
    EXPECT_TRUE(follower.shouldRestart(headphones, true, 0.4));
}
