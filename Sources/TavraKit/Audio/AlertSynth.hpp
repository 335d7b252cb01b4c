#pragma once

#include "TavraKit/AlertSoundKind.hpp"

#include <string>
#include <vector>

namespace tavras::AlertSynth {

inline constexpr double defaultSampleRate = 44100;

// A two-note chime of band-limited square waves, 0.45 seconds, mono, its
// loudest sample at 0.45; the first and last samples are 0. Rates are kept
// within 8000 to 192000.
std::vector<float> coin(double sampleRate);

// The raw value with its first letter upper-cased: "droplet" is Droplet.
std::string displayName(AlertSoundKind kind);

}
