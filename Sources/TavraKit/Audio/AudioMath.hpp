#pragma once

#include <cstddef>
#include <vector>

namespace tavras::AudioMath {

// The first `loop` samples, with the `fade` samples rendered past the loop
// point crossfaded (equal power) over the loop's start, so that the last
// sample flows into the first. Throws std::invalid_argument unless
// fade <= loop and `samples` holds at least loop + fade.
std::vector<float> loopify(std::vector<float> const& samples, std::size_t loop, std::size_t fade);
// The same, reusing the samples' storage.
std::vector<float> loopify(std::vector<float>&& samples, std::size_t loop, std::size_t fade);

// Summed in double, in list order; 0 for no samples.
double rms(std::vector<float> const& samples);

}
