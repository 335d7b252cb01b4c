#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace tavras::test {

// FNV-1a over the little-endian bytes of the samples: pins a synthesised
// sound bit for bit.
inline std::uint64_t sampleHash(std::vector<float> const& samples)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (float sample : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 0x100000001b3ULL;
        }
    }
    return hash;
}

}
