#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavras::AppIconFileCache {

// 64-bit FNV-1a of the text's UTF-8 bytes.
constexpr std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char byte : text) {
        h ^= byte;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Lower-case hexadecimal without leading zeros, as generated file names embed it.
std::string hashText(std::uint64_t hash);

}
