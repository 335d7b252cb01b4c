#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavras::DiskRoom {

inline constexpr std::uint64_t reserveBytes = 2'000'000'000;
inline constexpr double reserveFraction = 0.05;

struct Space {
    std::uint64_t free = 0;
    std::uint64_t total = 0;
    bool operator==(Space const&) const = default;
};

std::uint64_t reserve(std::uint64_t total);
bool allows(std::uint64_t writing, std::uint64_t free, std::uint64_t total);
// Measured on the nearest existing ancestor, so a file about to be created
// is measured on the volume of its future folder.
std::optional<Space> space(std::filesystem::path const& at);
// A volume that cannot be measured never blocks a write.
bool allows(std::uint64_t writing, std::filesystem::path const& at);
std::uint64_t size(std::filesystem::path const& of);

}
