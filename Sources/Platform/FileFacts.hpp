#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Facts of an open file that the BSD calls report directly and Linux keeps
// elsewhere: the descriptor's path and the chflags word.
namespace tavras::platform {

// chflags bits as the Mac numbers them.
inline constexpr std::uint32_t userImmutableFlag = 0x2;
inline constexpr std::uint32_t systemImmutableFlag = 0x20000;
inline constexpr std::uint32_t systemRestrictedFlag = 0x80000;

// The path the system holds for the descriptor (/proc/self/fd), as a
// 1024-byte buffer would take it; nothing when it cannot be read or is longer.
std::optional<std::string> descriptorPath(int descriptor);
// The inode's flags in chflags terms: its immutable flag is the system
// immutable flag, which only the administrator sets or clears. Linux has no
// restricted flag. A file system without inode flags gives 0.
std::uint32_t fileFlags(int descriptor);
// The item's own modification date with its nanoseconds, as the file
// manager's attributes give it (a final link is not followed).
std::optional<Date> modificationDate(std::filesystem::path const& path);

}
