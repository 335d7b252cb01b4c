// libFuzzer entry: bytes read as the system's wallpaper store, as its Spaces
// configuration, and as a picture choice nested inside a store. Whatever
// they hold, reading refuses or answers; it never crashes or runs away.
#include "Platform/PropertyList.hpp"
#include "TavraKit/SpaceWallpapers.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Uses the same bytes twice: first as opaque data deep inside a hand-built store, then parsed as a
// property list of their own. The first use reaches the picture choice even when the bytes are no
// property list. Both uses compare answers of SpaceWallpapers with each other and abort when they
// contradict.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace tavras;
    using platform::PropertyList;
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    std::string const folder = "/Users/a b/Wallpaper";
    std::set<std::string, std::less<>> const connected { "D1" };

    PropertyList::Dictionary const nested { { "Spaces",
        PropertyList::Dictionary { { "s1", PropertyList::Dictionary { { "Default", PropertyList::Dictionary { { "Desktop",
            PropertyList::Dictionary { { "Configuration", PropertyList::Data { bytes } } } } } } } } } } };
    auto const wears = SpaceWallpapers::wears(folder, "s1", "D1", nested, false);
    // Checked one way only: an answer needs a picture URL in the same store, but URLs without an
    // answer pass.
    if (wears && SpaceWallpapers::pictureURLs(PropertyList(nested)).empty()) {
        std::fprintf(stderr, "an answer without a picture URL\n");
        std::abort();
    }

    // Only a PropertyListError raised in here counts as a refusal; the nested reading above is
    // outside the try.
    try {
        auto const value = PropertyList::parse(bytes);
        (void)SpaceWallpapers::pictureURLs(value);
        if (auto const* dictionary = value.dictionary()) {
            int const count = SpaceWallpapers::wearing(folder, "D1", true, connected, *dictionary, *dictionary);
            auto const found = SpaceWallpapers::spaces("D1", true, connected, *dictionary);
            // No result counts as zero Spaces, so count must then be 0 too; with two desktops and
            // one adrift, 0 to 3 pass.
            std::size_t const spaces = found ? found->desktops.size() + found->adrift.size() : 0;
            if (count < 0 || static_cast<std::size_t>(count) > spaces) {
                std::fprintf(stderr, "more Spaces wearing than Spaces\n");
                std::abort();
            }
            (void)SpaceWallpapers::othersMayWear(folder, "D1", false, connected, *dictionary, *dictionary);
        }
    } catch (platform::PropertyListError const&) {
    }
    return 0;
}
