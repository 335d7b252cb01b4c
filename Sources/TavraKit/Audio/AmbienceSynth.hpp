#pragma once

#include "TavraKit/Audio/AmbienceLoop.hpp"
#include "TavraKit/Audio/StereoTrack.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace tavras::AmbienceSynth {

inline constexpr double defaultSampleRate = 32000;
inline constexpr double defaultSeconds = 40;
// No sample of a finished loop reaches it: the soft clip tops out at 0.79.
inline constexpr float peakCeiling = 0.8f;

// The `space` ambience: band-filtered pink noise whose colour and level
// drift, under a drone of ten sine partials with a slow tremolo. The same
// arguments give the same samples bit for bit. Rates are kept within 8000 to
// 192000 and lengths within 1 to 600 seconds.
AmbienceLoop renderSpace(double sampleRate, double seconds, std::uint64_t seed);

// The steps of `renderSpace`, in the order it runs them; the order of their
// draws from the track's generator is part of the sound.
void space(StereoTrack& track);
std::pair<std::vector<float>, std::vector<float>> spaceDrone(double sampleRate, std::int64_t frames, SeededRandom& rng);
// Levels the loop to an RMS of 0.1 (a peak at most 1.1) and soft-clips above
// 0.6; silence stays as it is.
void finish(std::vector<float>& left, std::vector<float>& right);

}
