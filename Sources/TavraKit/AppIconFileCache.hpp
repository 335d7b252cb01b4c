#pragma once

#include "TavraKit/AppFingerprint.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::AppIconFileCache {

inline constexpr std::string_view fileExtension = "png";
// The side of every cached icon picture.
inline constexpr int pixels = 512;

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

// The cleaned bundle id, "-", the hash of what changes the drawing, ".png".
// The bundle id only makes the folder readable; the hash decides.
std::string fileName(AppFingerprint const& app, std::string_view styleKey);
// The cleaned bundle id a cache file name carries.
std::optional<std::string> bundleID(std::string_view fileName);
// The cached pictures not wanted any more, in code-point order; other files are never listed.
std::vector<std::string> unwanted(std::vector<std::string> const& names, std::set<std::string> const& wanted);

}
