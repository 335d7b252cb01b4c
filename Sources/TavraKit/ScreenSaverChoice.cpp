/*
 * Answers whether the saver is chosen by reading the wallpaper store's index and passing its bytes
 * to the property list check, which can also be called directly.
 */
#include "TavraKit/ScreenSaverChoice.hpp"

#include "Platform/Files.hpp"
#include "TavraKit/ScreenSaverStoreReading.hpp"

namespace tavras::ScreenSaverChoice {

std::filesystem::path indexURL()
{
    return platform::homeFolder() / "Library" / "Application Support" / "com.apple.wallpaper" / "Store" / "Index.plist";
}

std::optional<bool> isChosen(std::string_view saverFileName, std::filesystem::path const& indexURL)
{
    auto bytes = platform::readFile(indexURL);
    // An unreadable file stays distinct from false, which means the saver was not mentioned.
    if (!bytes)
        return std::nullopt;
    return isChosenInPlist(saverFileName, *bytes);
}

std::optional<bool> isChosenInPlist(std::string_view saverFileName, std::string_view indexPlist)
{
    auto reading = ScreenSaverStoreReading::of(saverFileName, indexPlist);
    if (!reading)
        return std::nullopt;
    return reading->isChosen;
}

}
