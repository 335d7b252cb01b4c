#include "TavraKit/Audio/AlertSynth.hpp"

#include "TestSupport/SampleHash.hpp"
#include "TestSupport/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tavras;

namespace {

// Rising zero crossings per second over [from, to).
double pitch(std::vector<float> const& samples, std::size_t from, std::size_t to, double rate)
{
    std::vector<std::size_t> rises;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0)
            rises.push_back(i);
    }
    return static_cast<double>(rises.size() - 1) * rate / static_cast<double>(rises.back() - rises.front());
}

float loudest(std::vector<float> const& samples, std::size_t from, std::size_t to)
{
    float peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}

TEST(AlertSynth, CoinIsBitExact)
{
    // Pinned against an independent implementation of the same arithmetic.
    EXPECT_EQ(test::sampleHash(AlertSynth::coin(44100)), 0x7671407b5db9df13ULL);
    EXPECT_EQ(test::sampleHash(AlertSynth::coin(8000)), 0x364b2162e49fc676ULL);
    EXPECT_EQ(AlertSynth::coin(48000), AlertSynth::coin(48000));
}

TEST(AlertSynth, CoinIsTwoNotesWithSilentEnds)
{
    auto const coin = AlertSynth::coin(AlertSynth::defaultSampleRate);
    ASSERT_EQ(coin.size(), 19845u);
    EXPECT_EQ(coin.front(), 0.0f);
    EXPECT_EQ(coin.back(), 0.0f);
    EXPECT_EQ(loudest(coin, 0, coin.size()), 0.45f);

    // The lower note fills the first 3308 samples (t < 0.075 s).
    EXPECT_NEAR(pitch(coin, 0, 3308, 44100), 987.77, 2);
    EXPECT_NEAR(pitch(coin, 3400, 12000, 44100), 1318.5, 2);
    // The change of note is a cut to near silence: full level, then an
    // envelope of about 0.011 that rises within a millisecond.
    EXPECT_NEAR(std::abs(coin[3307]), 0.45f, 0.05f);
    EXPECT_LT(std::abs(coin[3308]), 0.45f * 0.02f);
    EXPECT_GT(loudest(coin, 3340, 3400), 0.4f);
    // The fade-out covers the last 529 samples; the fade-in the first 88.
    EXPECT_LT(loudest(coin, coin.size() - 20, coin.size()), loudest(coin, coin.size() - 600, coin.size() - 530) * 0.05f);
    EXPECT_LT(std::abs(coin[1]), 0.45f / 80);
}

TEST(AlertSynth, RatesAreClamped)
{
    EXPECT_EQ(AlertSynth::coin(4000), AlertSynth::coin(8000));
    EXPECT_EQ(AlertSynth::coin(4000).size(), 3600u);
    EXPECT_EQ(AlertSynth::coin(250000).size(), 86400u);
    EXPECT_EQ(AlertSynth::coin(-1).size(), 3600u);
}

TEST(AlertSynth, DisplayNamesInCaseOrder)
{
    std::vector<std::string> names;
    for (auto kind : platform::allCases<AlertSoundKind>())
        names.push_back(AlertSynth::displayName(kind));
    EXPECT_EQ(names, (std::vector<std::string> { "Meow", "Woof", "Chirp", "Chime", "Bell", "Blip", "Pop", "Bubble", "Boop", "Coin", "Ghost", "Droplet", "Twinkle", "Whoosh", "Swipe" }));
}

// Writes the coin to the working folder (the build folder under ctest), to
// be listened to: run with --gtest_also_run_disabled_tests.
TEST(AlertSynth, DISABLED_WriteCoinToListenTo)
{
    test::writeFloatWav("coin.wav", AlertSynth::defaultSampleRate, { AlertSynth::coin(AlertSynth::defaultSampleRate) });
}
