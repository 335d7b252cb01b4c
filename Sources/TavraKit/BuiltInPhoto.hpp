#pragma once

#include "TavraKit/Backdrop.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The still photos shipped as backdrops, and what stands in for scenes and
// photos withdrawn from the built-in set.
namespace tavras::BuiltInPhoto {

inline constexpr std::string_view filePrefix = "scene-";
// The folder of a bundle's resources that carries the photo files.
inline constexpr std::string_view folderName = "BuiltInPhotos";

Backdrop const& fallback();
std::set<std::string, std::less<>> const& removedSceneIDs();
std::set<std::string, std::less<>> const& removedFiles();

// A one-slide slideshow of the file, used as given.
Backdrop backdrop(std::string file);
// The built-in photos among the names, each once, in text order.
std::vector<std::string> files(std::vector<std::string> const& among);
std::string title(std::string_view file);
// A painted scene became a photo of the same name; nothing else has a replacement.
std::optional<Backdrop> replacement(std::optional<std::string> const& removedSceneID);

}
