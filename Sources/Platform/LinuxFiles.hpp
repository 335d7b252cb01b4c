#pragma once

// Small readers for the kernel's text files under /proc and /sys.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform::linuxfiles {

// The whole file, read with one open and as few reads as it takes (at most
// 1 MiB); nothing when it cannot be opened or read.
std::optional<std::string> readSmall(char const* path);
inline std::optional<std::string> readSmall(std::filesystem::path const& path) { return readSmall(path.c_str()); }
// The first line without its line break.
std::optional<std::string> line(std::filesystem::path const& path);
// The first line as a whole unsigned decimal number.
std::optional<std::uint64_t> value(std::filesystem::path const& path);
std::optional<std::uint64_t> number(std::string_view text);
// Pieces between runs of spaces and tabs.
std::vector<std::string_view> words(std::string_view text);

}
