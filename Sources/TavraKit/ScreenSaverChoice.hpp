#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// Whether the person has chosen our saver: the system's wallpaper store, a
// property list that also holds the desktop pictures, mentions the saver
// bundle's file name somewhere. Only ever read.
namespace ScreenSaverChoice {

// Library/Application Support/com.apple.wallpaper/Store/Index.plist in the
// user's home folder.
std::filesystem::path indexURL();

// Nothing when the file cannot be read or holds no dictionary.
std::optional<bool> isChosen(std::string_view saverFileName, std::filesystem::path const& indexURL);
std::optional<bool> isChosenInPlist(std::string_view saverFileName, std::string_view indexPlist);

}

}
