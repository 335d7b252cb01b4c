#pragma once

#include "Platform/PropertyList.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Which Spaces of a display still wear one of our pictures, read from the
// system's wallpaper store and Spaces configuration as the caller hands
// them in. Our pictures are recognised by the wallpaper folder's path.
namespace tavras::SpaceWallpapers {

using Dictionary = platform::PropertyList::Dictionary;

struct Spaces {
    // The display's own Spaces.
    std::vector<std::string> desktops;
    // Spaces of monitors that are not connected: they go with the main display.
    std::vector<std::string> adrift;
    bool fullScreen = false;
    bool operator==(Spaces const&) const = default;
};

std::optional<Spaces> spaces(std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected, Dictionary const& config);

// Nothing when the store does not tell.
std::optional<bool> wears(std::string_view folderPath, std::string_view space, std::string_view display, Dictionary const& store, bool ownOnly);

bool othersMayWear(std::string_view folderPath, std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected,
    std::optional<Dictionary> const& config, std::optional<Dictionary> const& store);

int wearing(std::string_view folderPath, std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected,
    std::optional<Dictionary> const& config, std::optional<Dictionary> const& store);

// The picture URL texts anywhere inside a value: each "Configuration" blob
// that reads as a property list gives its "url" → "relative". Blobs that do
// not read, and values nested deeper than property lists may be, give none.
std::vector<std::string> pictureURLs(platform::PropertyList const& value);

}
