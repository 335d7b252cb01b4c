#pragma once

#include "Platform/Date.hpp"
#include "Platform/URL.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The generated pictures we set as desktop pictures: their folder, their
// names, and which spare ones may go.
namespace tavras::WallpaperFiles {

inline constexpr std::string_view folderName = "Wallpaper";
inline constexpr std::string_view prefix = "tavras-";
inline constexpr int spareFiles = 8;
inline constexpr std::uint64_t capBytes = 300'000'000;

// Equal identities and sizes give equal names: a name already in the folder
// is a picture already rendered.
std::string name(std::string_view identity, int pixelWidth, int pixelHeight, bool pixelArt);

// A file directly inside the folder whose name begins with the prefix.
bool isTavras(std::optional<platform::URL> const& url, platform::URL const& folder);

struct Entry {
    std::string name;
    platform::Date modified;
};
// The spare files beyond the newest eight, newest first.
std::vector<std::string> stale(std::vector<Entry> const& existing, std::set<std::string, std::less<>> const& inUse);

}
