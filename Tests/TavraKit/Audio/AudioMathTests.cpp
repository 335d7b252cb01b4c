#include "TavraKit/Audio/AudioMath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace tavras;

TEST(AudioMath, RmsSumsInDoubleInOrder)
{
    EXPECT_EQ(AudioMath::rms({}), 0);
    EXPECT_EQ(AudioMath::rms({ 3, -4 }), std::sqrt(12.5));
    // 2^-30 squared vanishes beside 1 in single precision, not in double.
    std::vector<float> const quiet { 1.0f, 0x1p-30f };
    EXPECT_EQ(AudioMath::rms(quiet), std::sqrt((1.0 + 0x1p-60) / 2));
}

TEST(AudioMath, LoopifyWithoutFadeCutsTheLoop)
{
    std::vector<float> const samples { 1, 2, 3, 4, 5 };
    EXPECT_EQ(AudioMath::loopify(samples, 3, 0), (std::vector<float> { 1, 2, 3 }));
}

TEST(AudioMath, LoopifyCrossfadesTheTailOverTheStart)
{
    // A ramp: the rendered tail continues where the loop ends.
    std::size_t const loop = 100, fade = 20;
    std::vector<float> samples(loop + fade);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i);
    auto const result = AudioMath::loopify(samples, loop, fade);
    ASSERT_EQ(result.size(), loop);
    for (std::size_t i = 0; i < fade; ++i) {
        double const phi = ((static_cast<double>(i) + 0.5) / fade) * std::numbers::pi * 0.5;
        EXPECT_EQ(result[i], static_cast<float>((loop + i) * std::cos(phi) + std::sin(phi) * i)) << i;
    }
    // The last sample flows into the first: the step across the join is
    // close to the tail's own step.
    EXPECT_NEAR(result[0] - result[loop - 1], 1.0f, 0.1f);
    for (std::size_t i = fade; i < loop; ++i)
        EXPECT_EQ(result[i], samples[i]);
}

TEST(AudioMath, LoopifyRefusesAMissingTail)
{
    std::vector<float> const samples(10, 0.5f);
    EXPECT_THROW(AudioMath::loopify(samples, 8, 3), std::invalid_argument);
    EXPECT_THROW(AudioMath::loopify(samples, 2, 3), std::invalid_argument);
    EXPECT_THROW(AudioMath::loopify(samples, 11, 0), std::invalid_argument);
    EXPECT_EQ(AudioMath::loopify(samples, 7, 3).size(), 7u);
}
