#pragma once

#include "TavraKit/SeededRandom.hpp"

#include <cstdint>
#include <memory>

namespace tavras {

// The one random source of the moving art inside the Dock's glass and of the
// delays between its events. Live it starts from the system's entropy, so
// every build differs; tests give it a seed, so counts, pictures and
// timelines repeat. Main thread only.
class DockArtRandom {
public:
    explicit DockArtRandom(std::uint64_t seed) : m_generator(seed) { }

    static std::shared_ptr<DockArtRandom> live();
    static std::shared_ptr<DockArtRandom> seeded(std::uint64_t seed) { return std::make_shared<DockArtRandom>(seed); }

    // Uniform in lower...upper, both ends included.
    double in(double lower, double upper);
    // Uniform in 0..<n; 0 when n is not positive.
    int below(int n);
    // Even odds.
    bool coin() { return (m_generator.next() & 1) != 0; }
    // Uniform in 0..<1.
    double unit() { return m_generator.unit(); }

private:
    SeededRandom m_generator;
};

}
