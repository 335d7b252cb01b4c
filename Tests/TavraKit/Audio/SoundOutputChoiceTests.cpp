/*
 * Covers the rules for picking a sound output: which devices are offered, when the default device
 * has to change, and when the system output goes along with it. Each function returns a value to
 * set, or nothing when the current state should be left alone.
 */
#include "TavraKit/Audio/SoundOutputChoice.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SoundOutputChoice, ListsOnlyVisibleDevicesThatCanPlayAndBeDefault)
{
    std::vector<AudioOutputDevice> const devices {
        { .id = 1, .name = "Microphone", .hasOutputStreams = false, .canBeDefault = true },
        { .id = 2, .name = "Aggregate", .hasOutputStreams = true, .canBeDefault = false },
        { .id = 3, .name = "Hidden", .hasOutputStreams = true, .canBeDefault = true, .isHidden = true },
        { .id = 4, .name = "Speakers", .hasOutputStreams = true, .canBeDefault = true },
        { .id = 5, .name = "Headphones", .hasOutputStreams = true, .canBeDefault = true },
    };
    auto const listed = SoundOutputChoice::listed(devices);
    // The expected list also fixes the order, which stays that of the input.
    EXPECT_EQ(listed, (std::vector<AudioOutputDevice> { devices[3], devices[4] }));
}

TEST(SoundOutputChoice, TheDefaultChangesOnlyToAnotherListedDevice)
{
    std::vector<std::uint32_t> const listed { 4, 5 };
    EXPECT_EQ(SoundOutputChoice::defaultToSet(5, 4, listed), 5u);
    EXPECT_EQ(SoundOutputChoice::defaultToSet(5, std::nullopt, listed), 5u);
    // Choosing the device that is already the default sets nothing, and neither does device 3
    // below, which is not listed.
    EXPECT_EQ(SoundOutputChoice::defaultToSet(4, 4, listed), std::nullopt);
    EXPECT_EQ(SoundOutputChoice::defaultToSet(3, 4, listed), std::nullopt);
}

TEST(SoundOutputChoice, TheSystemOutputFollowsOnlyWhenItFollowedTheDefault)
{
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, 4, 4, 4), 5u);
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, 4, 4, std::nullopt), 5u);
    // An output that was on 7 while the default was 4 had been chosen separately and stays. In the
    // next case it is already on 5, so nothing is left to set.
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, 4, 7, 7), std::nullopt);
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, 4, 4, 5), std::nullopt);
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, std::nullopt, 4, 4), std::nullopt);
    EXPECT_EQ(SoundOutputChoice::systemToSet(5, 4, std::nullopt, 4), std::nullopt);
}
