/*
 * Pins how a Dock stack's display, sort and view are settled, read from the macOS Dock's own tiles
 * and stored as JSON. Settling goes field by field: the person's own choice, then the Mac's, then
 * a default. For the tiles, folderTile builds input for fromMacTileData and macDock, and the
 * output of macTileValues is fed back through the reader to close the loop. In the stored form an
 * unset field is left out on writing, and may be absent or null on reading.
 */
#include "TavraKit/DockStackOptions.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using dock::StackStyle;
using platform::PropertyList;
using Display = DockStackOptions::Display;
using Sort = DockStackOptions::Sort;

namespace {

// Builds a tile in the nested shape the readers take: the numbers sit in tile-data beside
// file-data, which holds the folder's URL. Values go in as given, so a case can plant texts,
// booleans or huge numbers under the number keys.
PropertyList folderTile(std::string const& url, std::map<std::string, PropertyList> numbers)
{
    PropertyList::Dictionary fileData;
    fileData["_CFURLString"] = url;
    PropertyList::Dictionary tileData;
    tileData["file-data"] = std::move(fileData);
    for (auto& [key, value] : numbers)
        tileData[key] = value;
    PropertyList::Dictionary tile;
    tile["tile-data"] = std::move(tileData);
    tile["tile-type"] = "directory-tile";
    return tile;
}

}

TEST(DockStackOptions, ResolvesFieldByField)
{
    struct Case {
        char const* name;
        DockStackOptions own;
        std::optional<DockStackOptions> mac;
        bool downloads;
        DockStackOptions::Resolved resolved;
    };
    // Each field falls through by itself: in the last case the own dateModified stays while folder
    // and grid come from the Mac. The downloads flag matters only when neither side names a sort,
    // and then gives dateAdded instead of name.
    Case const cases[] = {
        { "downloads, nothing chosen", {}, std::nullopt, true, { Display::stack, Sort::dateAdded, StackStyle::automatic } },
        { "other folder, nothing chosen", {}, std::nullopt, false, { Display::stack, Sort::name, StackStyle::automatic } },
        { "own display wins", { Display::folder, {}, {} }, DockStackOptions { Display::stack, {}, {} }, false, { Display::folder, Sort::name, StackStyle::automatic } },
        { "the Mac's display followed", {}, DockStackOptions { Display::folder, Sort::kind, StackStyle::list }, false, { Display::folder, Sort::kind, StackStyle::list } },
        { "the Mac without a sort, downloads", {}, DockStackOptions { Display::stack, {}, {} }, true, { Display::stack, Sort::dateAdded, StackStyle::automatic } },
        { "only the sort chosen", { {}, Sort::dateModified, {} }, DockStackOptions { Display::folder, Sort::name, StackStyle::grid }, false, { Display::folder, Sort::dateModified, StackStyle::grid } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.own.resolved(c.mac, c.downloads), c.resolved);
    }
}

TEST(DockStackOptions, MacTileNumbersBothWays)
{
    struct Case {
        char const* name;
        std::map<std::string, PropertyList> numbers;
        DockStackOptions options;
    };
    // A number that names no choice leaves its field unset and does not fail the tile. The values
    // beyond 64 signed bits must be dropped before any cast, because converting 1e300 to a 64-bit
    // integer is undefined in C++. Reals lose their fraction, so 2.9 becomes 2 and reads as grid,
    // while texts are refused even when they spell a number.
    Case const cases[] = {
        { "all three", { { "displayas", 1 }, { "showas", 3 }, { "arrangement", 2 } }, { Display::folder, Sort::dateAdded, StackStyle::list } },
        { "out of range", { { "displayas", 2 }, { "showas", 4 }, { "arrangement", 6 } }, {} },
        { "beyond 64 signed bits", { { "displayas", std::uint64_t(-1) }, { "showas", 1e300 }, { "arrangement", -1e19 } }, {} },
        { "zero arrangement", { { "arrangement", 0 } }, {} },
        { "texts", { { "displayas", "1" }, { "showas", "1" }, { "arrangement", "1" } }, {} },
        { "reals cut toward zero, booleans are numbers", { { "displayas", true }, { "showas", 2.9 }, { "arrangement", 5.0 } }, { Display::folder, Sort::kind, StackStyle::grid } },
        { "none", {}, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const tile = folderTile("file:///Users/me/Downloads/", c.numbers);
        EXPECT_EQ(DockStackOptions::fromMacTileData(*tile.find("tile-data")), c.options);
    }
    // Unset fields still get a number on writing: 0, 0 and 1. The round trip below therefore
    // starts from options with all three fields set.
    EXPECT_EQ(DockStackOptions {}.macTileValues(), (std::map<std::string, std::int64_t> { { "displayas", 0 }, { "showas", 0 }, { "arrangement", 1 } }));
    DockStackOptions const chosen { Display::folder, Sort::dateCreated, StackStyle::grid };
    auto const values = chosen.macTileValues();
    EXPECT_EQ(values, (std::map<std::string, std::int64_t> { { "displayas", 1 }, { "showas", 2 }, { "arrangement", 4 } }));
    std::map<std::string, PropertyList> written;
    for (auto const& [key, value] : values)
        written[key] = value;
    EXPECT_EQ(DockStackOptions::fromMacTileData(*folderTile("/x", written).find("tile-data")), chosen);
}

TEST(DockStackOptions, MacDockStacksByFolder)
{
    // The first and third tiles differ by a trailing slash and land under one path, where the
    // later tile wins with displayas 1, folder. Documents has no numbers and still gets an entry,
    // with nothing set; the file tile gets none.
    PropertyList::Array const others {
        folderTile("file:///Users/me/Downloads/", { { "displayas", 0 } }),
        folderTile("file:///Users/me/Documents/", {}),
        folderTile("file:///Users/me/Downloads", { { "displayas", 1 } }),
        PropertyList(PropertyList::Dictionary { { "tile-type", "file-tile" } }),
    };
    EXPECT_EQ(DockStackOptions::macDock(others), (std::map<std::string, DockStackOptions> {
                                                    { "/Users/me/Downloads", { Display::folder, {}, {} } },
                                                    { "/Users/me/Documents", {} },
                                                }));
    EXPECT_TRUE(DockStackOptions::macDock({}).empty());
}

TEST(DockStackOptions, StoredForm)
{
    EXPECT_EQ(platform::encodeJson(DockStackOptions { {}, Sort::dateModified, {} }), R"({"sort":"dateModified"})");
    EXPECT_EQ(platform::encodeJson(DockStackOptions {}), "{}");
    EXPECT_EQ(platform::decodeJson<DockStackOptions>(R"({"display":null,"view":"fan"})"), (DockStackOptions { {}, {}, StackStyle::fan }));
    EXPECT_EQ(platform::decodeJson<DockStackOptions>("{}"), DockStackOptions {});
    // Stored text is stricter than the Mac's numbers: an unknown name fails the decoding, where an
    // unknown number only leaves its field unset.
    test::expectDecodingFailure<DockStackOptions>(R"({"display":"pile"})", "No Display \"pile\"");
    EXPECT_EQ(title(Sort::dateAdded), "Date Added");
    EXPECT_EQ(title(Display::folder), "Folder");
}
