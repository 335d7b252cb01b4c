/*
 * Holds the two buffer calculations of the ambience render: folding a tail over the start of a
 * loop, and measuring loudness. The copying loopify hands its copy to the in-place one, so both
 * give the same samples.
 */
#include "TavraKit/Audio/AudioMath.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tavras::AudioMath {

std::vector<float> loopify(std::vector<float> const& samples, std::size_t loop, std::size_t fade)
{
    return loopify(std::vector<float>(samples), loop, fade);
}

// In place: each faded sample reads only itself and a tail sample past the
// loop, which is never written.
std::vector<float> loopify(std::vector<float>&& samples, std::size_t loop, std::size_t fade)
{
    if (fade > loop || samples.size() < loop + fade)
        throw std::invalid_argument("A loop needs a crossfade no longer than itself, rendered past the loop point");
    std::vector<float> result = std::move(samples);
    for (std::size_t i = 0; i < fade; ++i) {
        // The half-sample offset centres the steps within the quarter turn. With a fade of 4, the
        // first sample takes 0.98 of the tail and 0.20 of the start, and the last one the reverse.
        double const phi = ((static_cast<double>(i) + 0.5) / static_cast<double>(fade)) * std::numbers::pi * 0.5;
        result[i] = static_cast<float>(static_cast<double>(result[loop + i]) * std::cos(phi) + std::sin(phi) * static_cast<double>(result[i]));
    }
    result.resize(loop);
    return result;
}

double rms(std::vector<float> const& samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * static_cast<double>(sample);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}
