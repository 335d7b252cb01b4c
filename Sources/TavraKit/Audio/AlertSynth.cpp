/*
 * Renders a two-note chime sample by sample and turns a sound kind into a display name. The chime
 * is a square wave read from a running phase, with both of its jumps softened by blep and an
 * envelope over the second note. The finished buffer is then scaled to a fixed peak and ramped to
 * zero at both ends.
 */
#include "TavraKit/Audio/AlertSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavras::AlertSynth {

namespace {

    // The polyBLEP correction that takes the alias out of a step at phase 0.
    double blep(double p, double dt)
    {
        // Just after the jump u runs from 0 to 1 and the correction from -1 to 0; just before it,
        // the other branch runs from 0 to 1. Both sides of a step from -1 to 1 therefore meet at
        // 0.
        if (p < dt) {
            double const u = p / dt;
            return (u + u) - u * u - 1;
        }
        if (p > 1 - dt) {
            double const u = (p - 1) / dt;
            return u * u + u + u + 1;
        }
        return 0;
    }

}

std::vector<float> coin(double sampleRate)
{
    double const rate = sampleRate <= 8000 ? 8000 : std::min(sampleRate, 192000.0);
    auto const n = static_cast<std::int64_t>(0.45 * rate);
    std::vector<float> samples(static_cast<std::size_t>(n), 0.0f);

    // One phase across both notes: the change of note keeps the wave going.
    double phase = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        double const t = static_cast<double>(i) / rate;
        double const frequency = t < 0.075 ? 987.77 : 1318.5;
        double const dt = std::min(frequency / rate, 0.5);

        double const naive = phase < 0.5 ? 1 : -1;
        // The downward jump sits at phase 0.5, so the phase is moved by half a cycle to bring it
        // to 0, where blep expects it: 0.2 becomes 0.7. The correction is subtracted because this
        // jump goes down.
        double falling = phase - 0.5;
        if (falling < 0)
            falling += 1;
        double const value = (blep(phase, dt) + naive) - blep(falling, dt);

        double envelope = 1;
        if (t >= 0.075) {
            double const u = t - 0.075;
            // The second note rises from silence within a millisecond, then
            // fades with a time constant of 0.12 seconds.
            envelope = u < 0.001 ? u / 0.001 : std::exp((u - 0.001) / -0.12);
        }
        samples[static_cast<std::size_t>(i)] = static_cast<float>((envelope * value) * 0.5);

        phase += dt;
        if (phase >= 1)
            phase -= 1;
    }

    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    if (peak > 1e-9f) {
        float const scale = 0.45f / peak;
        for (float& sample : samples)
            sample *= scale;
    }

    // The half-length limit keeps the two ramps from overlapping. At 44100 they last 88 and 529
    // samples, and j = 0 makes the outermost sample exactly 0.
    std::int64_t const fadeIn = std::min(n / 2, static_cast<std::int64_t>(0.002 * rate));
    for (std::int64_t j = 0; j < fadeIn; ++j)
        samples[static_cast<std::size_t>(j)] *= static_cast<float>(j) / static_cast<float>(fadeIn);
    std::int64_t const fadeOut = std::min(n / 2, static_cast<std::int64_t>(0.012 * rate));
    for (std::int64_t j = 0; j < fadeOut; ++j)
        samples[static_cast<std::size_t>(n - 1 - j)] *= static_cast<float>(j) / static_cast<float>(fadeOut);
    return samples;
}

std::string displayName(AlertSoundKind kind)
{
    std::string name(platform::rawValue(kind));
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

}
