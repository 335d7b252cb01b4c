/*
 * Renders the looping space ambience and checks it by hash, level, length and seam. A seed drives
 * the draws and each render gives two channels, so rendering twice with one seed must give equal
 * loops. The seam tests compare the step from the last sample back to the first with the largest
 * step inside the loop, which is what a listener would hear as a click. Two further tests call the
 * drone and the finishing stage directly, and a disabled one writes the sound to WAV files for
 * listening.
 */
#include "TavraKit/Audio/AmbienceSynth.hpp"

#include "TavraKit/Audio/AudioMath.hpp"
#include "TestSupport/SampleHash.hpp"
#include "TestSupport/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tavras;

namespace {

// Takes one peak over both channels by absolute value, so a deep negative sample counts as much as
// a positive one. Empty channels give 0.
float peakOf(AmbienceLoop const& loop)
{
    float peak = 0;
    for (auto const* channel : { &loop.left, &loop.right }) {
        for (float sample : *channel)
            peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// The largest step between neighbouring samples inside the loop.
float largestStep(std::vector<float> const& samples)
{
    // The index starts at 1 because each sample is compared with the one before it. The wrap from
    // last to first is left out on purpose: callers measure that join themselves and hold it
    // against this result. Fewer than two samples give 0.
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

}

TEST(AmbienceSynth, SpaceIsBitExact)
{
    // Pinned against an independent implementation of the same arithmetic
    // and the same order of draws.
    struct Case {
        double seconds;
        std::uint64_t seed;
        std::uint64_t left;
        std::uint64_t right;
    };
    // The hashes depend on each sample, so adding, dropping or reordering a random draw changes
    // them even when the result sounds the same. The low rate and short lengths keep the renders
    // small.
    Case const cases[] = {
        { 1, 7, 0x05c066add6ae01d8ULL, 0x589cd3599a4b66efULL },
        { 1.5, 0xDEADBEEF, 0x169463e5493ba419ULL, 0xb932ab563e220495ULL },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.seed);
        auto const loop = AmbienceSynth::renderSpace(8000, c.seconds, c.seed);
        EXPECT_EQ(test::sampleHash(loop.left), c.left);
        EXPECT_EQ(test::sampleHash(loop.right), c.right);
    }
}

TEST(AmbienceSynth, TheSameSeedGivesTheSameLoopAndAnotherSeedAnother)
{
    auto const first = AmbienceSynth::renderSpace(11025, 2, 42);
    EXPECT_EQ(first, AmbienceSynth::renderSpace(11025, 2, 42));
    auto const other = AmbienceSynth::renderSpace(11025, 2, 43);
    EXPECT_NE(first.left, other.left);
    EXPECT_NE(first.right, other.right);
    // The two channels of one render must differ as well, or the ambience would collapse to mono.
    EXPECT_NE(first.left, first.right);
}

TEST(AmbienceSynth, DefaultLoopIsLevelledSeamlessAndBelowTheCeiling)
{
    auto const loop = AmbienceSynth::renderSpace(AmbienceSynth::defaultSampleRate, AmbienceSynth::defaultSeconds, 1);
    EXPECT_EQ(loop.sampleRate, 32000);
    // 40 seconds at 32000 frames a second make 1,280,000 frames; the tail used for the crossfade
    // must not be counted here.
    EXPECT_EQ(loop.frameCount(), 1'280'000u);
    EXPECT_EQ(loop.right.size(), loop.frameCount());
    EXPECT_EQ(loop.duration(), 40);

    EXPECT_LT(peakOf(loop), AmbienceSynth::peakCeiling);
    // Averages the squares of the two channel levels before taking the root. That equals the rms
    // over all samples together only because both channels have the same length.
    double const rms = std::sqrt((std::pow(AudioMath::rms(loop.left), 2) + std::pow(AudioMath::rms(loop.right), 2)) / 2);
    EXPECT_NEAR(rms, 0.1, 0.005);

    // Played twice in a row, the join is no bigger a step than any inside.
    for (auto const* channel : { &loop.left, &loop.right }) {
        float const join = std::abs(channel->front() - channel->back());
        EXPECT_LE(join, largestStep(*channel));
        EXPECT_LT(join, 0.05f);
    }
}

TEST(AmbienceSynth, RatesAndLengthsAreClamped)
{
    struct Case {
        double rate;
        double seconds;
        double renderedRate;
        std::size_t frames;
    };
    // Rates are held to 8000 to 192000 and lengths to 1 to 600 seconds: 1000 seconds at 8000
    // becomes 600 × 8000 = 4,800,000 frames. A fractional count ends on a whole frame, so 2.00001
    // seconds, or 16000.08 frames, gives 16000.
    Case const cases[] = {
        { 8000, 0.5, 8000, 8000 },
        { 4000, 1, 8000, 8000 },
        { 250000, 1, 192000, 192000 },
        { 8000, 1000, 8000, 4'800'000 },
        { 8000, 2.00001, 8000, 16000 },
    };
    for (auto const& c : cases) {
        // The sum is only a label: several cases share the rate 8000, and adding the seconds tells
        // them apart.
        SCOPED_TRACE(c.rate + c.seconds);
        auto const loop = AmbienceSynth::renderSpace(c.rate, c.seconds, 9);
        EXPECT_EQ(loop.sampleRate, c.renderedRate);
        EXPECT_EQ(loop.frameCount(), c.frames);
        EXPECT_LT(peakOf(loop), AmbienceSynth::peakCeiling);
    }
    EXPECT_EQ(AmbienceSynth::renderSpace(4000, 0.5, 3), AmbienceSynth::renderSpace(8000, 1, 3));
}

TEST(AmbienceSynth, EveryDronePartialRepeatsWithoutASeam)
{
    SeededRandom rng(77);
    auto const [left, right] = AmbienceSynth::spaceDrone(8000, 8000, rng);
    ASSERT_EQ(left.size(), 8000u);
    // Thirty draws: three per partial.
    SeededRandom expected(77);
    for (int i = 0; i < 30; ++i)
        expected.next();
    // Comparing the generators afterwards proves the number of draws, since one draw more or less
    // would shift whatever is drawn next from the same generator.
    EXPECT_EQ(rng, expected);
    for (auto const* channel : { &left, &right }) {
        float const join = std::abs(channel->front() - channel->back());
        // The one percent of slack allows a join that falls on the steepest part of the wave,
        // where it may slightly exceed the steps sampled inside.
        EXPECT_LE(join, largestStep(*channel) * 1.01f);
    }
}

TEST(AmbienceSynth, FinishLevelsAndSoftClips)
{
    std::vector<float> silentLeft(100, 0.0f), silentRight(100, 1e-10f);
    AmbienceSynth::finish(silentLeft, silentRight);
    // A bed this close to silence comes back unchanged instead of being amplified.
    EXPECT_EQ(silentRight, std::vector<float>(100, 1e-10f));

    // One loud spike in a quiet bed: the peak limits the gain to 1.1, and the
    // clip bends it under 0.79.
    std::vector<float> left(1000, 0.01f), right(1000, -0.01f);
    // With this spike the gain is 1.1 / 2.0 = 0.55. The quiet samples are scaled by exactly that
    // and stay untouched by the clip, while the spike, at 1.1 after the gain, is bent to between
    // 0.78 and 0.79.
    left[500] = 2.0f;
    AmbienceSynth::finish(left, right);
    EXPECT_GT(left[500], 0.78f);
    EXPECT_LT(left[500], 0.79f);
    EXPECT_EQ(left[0], 0.01f * 0.55f);
    EXPECT_EQ(right[0], -0.01f * 0.55f);
}

// Writes both sounds to the working folder (the build folder under ctest),
// to be listened to: run with --gtest_also_run_disabled_tests.
TEST(AmbienceSynth, DISABLED_WriteSoundsToListenTo)
{
    auto const loop = AmbienceSynth::renderSpace(AmbienceSynth::defaultSampleRate, AmbienceSynth::defaultSeconds, 1);
    test::writeFloatWav("space-ambience.wav", loop.sampleRate, { loop.left, loop.right });
    // Twice in a row, to hear the join.
    std::vector<float> left = loop.left, right = loop.right;
    // Appends from the loop and not from the copy itself, because inserting a vector's own range
    // into it is not allowed: growth would invalidate the iterators being read.
    left.insert(left.end(), loop.left.begin(), loop.left.end());
    right.insert(right.end(), loop.right.begin(), loop.right.end());
    test::writeFloatWav("space-ambience-twice.wav", loop.sampleRate, { left, right });
}
