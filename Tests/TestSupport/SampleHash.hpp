#pragma once

#include "TavraKit/AppIconFileCache.hpp"

#include <string_view>
#include <vector>

namespace tavras::test {

// FNV-1a over the samples' bytes (little-endian): pins a synthesised sound
// bit for bit.
inline std::uint64_t sampleHash(std::vector<float> const& samples)
{
    return AppIconFileCache::fnv1a(std::string_view(reinterpret_cast<char const*>(samples.data()), samples.size() * sizeof(float)));
}

}
