/*
 * Pins down how wallpaper pictures are named, recognised and chosen for clearing out. A name is
 * built from a hashed key, the pixel size and the format, and its "tavras-" prefix is what later
 * sets the product's pictures apart from other files in the same folder. The stale check works on
 * names and dates handed to it, so these tests touch no real files.
 */
#include "TavraKit/WallpaperFiles.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::URL;

TEST(WallpaperFiles, Names)
{
    EXPECT_EQ(WallpaperFiles::name("abc", 2560, 1440, false), "tavras-e71fa2190541574b-2560x1440.jpg");
    EXPECT_EQ(WallpaperFiles::name("abc", 320, 200, true), "tavras-e71fa2190541574b-320x200.png");
    // The hash's leading zero bits leave fewer than sixteen digits.
    EXPECT_EQ(WallpaperFiles::name("look-3100", 1, 2, false), "tavras-55e50891024858d-1x2.jpg");
}

// A picture counts only if it is a file URL, its name starts with the lower-case prefix and its
// parent is exactly the folder. Dot segments are resolved before comparing, so "Old/../Wallpaper"
// matches while "Wallpaper/sub" does not.
TEST(WallpaperFiles, ProductPicturesLieDirectlyInTheFolder)
{
    auto const folder = URL::fileURL("/Users/a/Support/Wallpaper", true);
    struct Case {
        char const* url;
        bool isTavras;
    };
    Case const cases[] = {
        { "file:///Users/a/Support/Wallpaper/tavras-1-2x2.jpg", true },
        { "file:///Users/a/Support/./Wallpaper/tavras-1-2x2.jpg", true },
        { "file:///Users/a/Support/Old/../Wallpaper/tavras-1-2x2.jpg", true },
        { "file:///Users/a/Support/Wallpaper/sub/tavras-1-2x2.jpg", false },
        { "file:///Users/a/Support/Wallpaper/mine.jpg", false },
        { "file:///Users/a/Support/Wallpaper/Tavras-1-2x2.jpg", false },
        { "https://example.com/Users/a/Support/Wallpaper/tavras-1-2x2.jpg", false },
        { "/Users/a/Support/Wallpaper/tavras-1-2x2.jpg", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WallpaperFiles::isTavras(URL::parse(c.url), folder), c.isTavras);
    }
    EXPECT_FALSE(WallpaperFiles::isTavras(std::nullopt, folder));
    // The folder may be given with or without the directory flag; both must match the same
    // picture.
    EXPECT_TRUE(WallpaperFiles::isTavras(URL::parse("file:///Users/a/Support/Wallpaper/tavras-1-2x2.jpg"), URL::fileURL("/Users/a/Support/Wallpaper")));
}

TEST(WallpaperFiles, StaleSpares)
{
    // Higher numbers are newer. The text file is the oldest entry of all, so it would be listed
    // first for removal if the prefix were not checked.
    auto entries = [](int count) {
        std::vector<WallpaperFiles::Entry> result;
        for (int i = 0; i < count; ++i)
            result.push_back({ "tavras-" + std::to_string(i), platform::Date { static_cast<double>(100 + i) } });
        result.push_back({ "notes.txt", platform::Date { 0 } });
        return result;
    };
    // Eight spares are kept: of nine, dated 100 to 108, only the oldest goes.
    EXPECT_EQ(WallpaperFiles::stale(entries(9), {}), std::vector<std::string> { "tavras-0" });
    EXPECT_EQ(WallpaperFiles::stale(entries(8), {}), std::vector<std::string> {});
    // A name in use is not counted among the eight, so nine less one leaves nothing stale.
    EXPECT_EQ(WallpaperFiles::stale(entries(9), { "tavras-5" }), std::vector<std::string> {});
    // With "tavras-0" in use, ten spares remain, 1 to 10. The newest eight are 3 to 10, and the
    // rest come back newest first, 2 before 1.
    EXPECT_EQ(WallpaperFiles::stale(entries(11), { "tavras-0" }), (std::vector<std::string> { "tavras-2", "tavras-1" }));
    // Equal times keep the order given.
    std::vector<WallpaperFiles::Entry> tied;
    for (char const* name : { "tavras-a", "tavras-b", "tavras-c", "tavras-d", "tavras-e", "tavras-f", "tavras-g", "tavras-h", "tavras-i", "tavras-j" })
        tied.push_back({ name, platform::Date { 5 } });
    EXPECT_EQ(WallpaperFiles::stale(tied, {}), (std::vector<std::string> { "tavras-i", "tavras-j" }));
}
