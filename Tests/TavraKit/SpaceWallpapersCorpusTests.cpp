/*
 * Runs a folder of sample property lists through the wallpaper reader twice, once as raw bytes
 * buried in a valid store and once parsed as a store of their own. Results are gathered by file
 * name and compared at the end, so the order in which the folder is listed does not matter.
 */
#include "TavraKit/SpaceWallpapers.hpp"

#include "Platform/Files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tavras;
using platform::PropertyList;

// The wallpaper-store fuzzer's seeds and findings: every file reads or is
// refused, nested as a picture choice it never throws, and the stores among
// them give their known answers.
TEST(SpaceWallpapersCorpus, ReadsOrRefuses)
{
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures/SpaceWallpapersCorpus";
    std::set<std::string, std::less<>> const connected { "D1" };
    std::map<std::string, int> wearing;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        auto const name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto const bytes = platform::readFile(entry.path());
        ASSERT_TRUE(bytes);
        // The bytes sit where a picture's configuration blob belongs, so the reader has to parse
        // them itself and cope with a failure.
        PropertyList::Dictionary const nested { { "Spaces",
            PropertyList::Dictionary { { "s1", PropertyList::Dictionary { { "Default", PropertyList::Dictionary { { "Desktop",
                PropertyList::Dictionary { { "Configuration", PropertyList::Data { *bytes } } } } } } } } } } };
        EXPECT_NO_THROW((void)SpaceWallpapers::wears("/Users/a b/Wallpaper", "s1", "D1", nested, false));
        try {
            auto const value = PropertyList::parse(*bytes);
            // One dictionary serves as both the Spaces configuration and the store, so a sample
            // needs both parts to count. A file that parses to something else leaves no entry.
            if (auto const* dictionary = value.dictionary())
                wearing[name] = SpaceWallpapers::wearing("/Users/a b/Wallpaper", "D1", true, connected, *dictionary, *dictionary);
        } catch (platform::PropertyListError const&) {
            // Marks a file the parser refused, as distinct from 0, which was read but wears
            // nothing.
            wearing[name] = -1;
        }
    }
    std::map<std::string, int> const known {
        { "store-binary.plist", 1 },
        { "store-xml.plist", 1 },
        { "store-openstep.plist", 1 },
        { "garbage.bin", -1 },
        { "deep-xml.plist", -1 },
        { "deep-binary.plist", -1 },
        { "deep-behind-comments.plist", -1 },
        { "self-containing.plist", -1 },
        { "configuration-blob.plist", 0 },
        { "key-with-zero-character.plist", 0 },
    };
    for (auto const& [name, answer] : known) {
        SCOPED_TRACE(name);
        // at() throws for a name without a result, so a sample missing from the folder fails the
        // test.
        EXPECT_EQ(wearing.at(name), answer);
    }
}
