#pragma once

#include "TavraKit/SeededRandom.hpp"

#include <cstdint>
#include <memory>

namespace tavras {

// Uniform draws on a SeededRandom, in the order and form the Dock's art
// takes them.
namespace SeededDraws {

// A real in lower...upper, both ends reachable: 2^53 + 1 outcomes.
double real(SeededRandom& random, double lower, double upper);
// 0..<n by the generator's exact bounded draw; 0 when n is not positive.
int below(SeededRandom& random, int n);
// True when bit 17 of the next output is clear.
bool coin(SeededRandom& random);

}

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
    double in(double lower, double upper) { return SeededDraws::real(m_generator, lower, upper); }
    // Uniform in 0..<n; 0 when n is not positive.
    int below(int n) { return SeededDraws::below(m_generator, n); }
    // Even odds.
    bool coin() { return SeededDraws::coin(m_generator); }
    // Uniform in 0..<1.
    double unit() { return m_generator.unit(); }

private:
    SeededRandom m_generator;
};

}
