#pragma once

#include <cstdint>
#include <limits>

namespace tavras {

// SplitMix64: the one random source of every procedural picture and sound.
// A plain value; copying it copies the generator.
struct SeededRandom {
    std::uint64_t state = 0;

    using result_type = std::uint64_t;

    constexpr SeededRandom() = default;
    constexpr explicit SeededRandom(std::uint64_t seed)
        : state(seed)
    {
    }

    constexpr std::uint64_t next()
    {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    constexpr double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // lower...upper, closed.
    constexpr double doubleIn(double lower, double upper) { return lower + (unit() * (upper - lower)); }

    // Exactly uniform in 0..<bound (bound > 0), by multiply-and-reject.
    constexpr std::uint64_t next(std::uint64_t upperBound)
    {
        unsigned __int128 m = static_cast<unsigned __int128>(next()) * upperBound;
        if (static_cast<std::uint64_t>(m) < upperBound) {
            std::uint64_t const t = (0 - upperBound) % upperBound;
            while (static_cast<std::uint64_t>(m) < t)
                m = static_cast<unsigned __int128>(next()) * upperBound;
        }
        return static_cast<std::uint64_t>(m >> 64);
    }

    // lower..<upper, half-open; an empty range gives lower without a draw.
    constexpr std::int64_t intIn(std::int64_t lower, std::int64_t upper)
    {
        if (lower == upper)
            return lower;
        std::uint64_t const width = static_cast<std::uint64_t>(upper) - static_cast<std::uint64_t>(lower);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lower) + next(width));
    }

    // A uniform random bit generator for standard routines.
    static constexpr std::uint64_t min() { return 0; }
    static constexpr std::uint64_t max() { return std::numeric_limits<std::uint64_t>::max(); }
    constexpr std::uint64_t operator()() { return next(); }

    bool operator==(SeededRandom const&) const = default;
};

}
