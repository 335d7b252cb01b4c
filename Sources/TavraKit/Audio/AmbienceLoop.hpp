#pragma once

#include <cstddef>
#include <vector>

namespace tavras {

// A stereo loop that repeats without a seam; samples at nominal full scale ±1.
struct AmbienceLoop {
    double sampleRate = 0;
    std::vector<float> left;
    std::vector<float> right;

    std::size_t frameCount() const { return left.size(); }
    double duration() const { return static_cast<double>(left.size()) / sampleRate; }

    bool operator==(AmbienceLoop const&) const = default;
};

}
