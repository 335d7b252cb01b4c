/*
 * Runs a table of paths through lastPathComponent and pathExtension, which both have to look past
 * trailing slashes.
 */
#include "Platform/PathNames.hpp"

#include <gtest/gtest.h>

namespace tavras::platform {
namespace {

TEST(PathNames, LastComponentAndExtensionIgnoreTrailingSlashes)
{
    struct Case {
        std::string_view path;
        std::string_view name;
        std::string_view extension;
    };
    // The edge cases are a path of slashes alone, whose name is one slash, and an empty path,
    // whose name stays empty. A leading dot starts no extension, so ".hidden" has none while
    // ".hidden.plist" has "plist". Only the part after the last dot counts, and a final dot gives
    // an empty extension.
    Case const cases[] = {
        { "/Applications/Tavras.app/", "Tavras.app", "app" },
        { "/Applications/Tavras.app", "Tavras.app", "app" },
        { "/Users/me/Stack/Sub/", "Sub", "" },
        { "/Users/me/Stack/Sub///", "Sub", "" },
        { "Sub//", "Sub", "" },
        { "//a//b.txt", "b.txt", "txt" },
        { "/", "/", "" },
        { "///", "/", "" },
        { "", "", "" },
        { "/home/me/.hidden", ".hidden", "" },
        { "/home/me/.hidden.plist/", ".hidden.plist", "plist" },
        { "/home/me/archive.tar.gz", "archive.tar.gz", "gz" },
        { "/home/me/name.", "name.", "" },
        { "/home/me/a..b", "a..b", "b" },
        { "plain", "plain", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(lastPathComponent(c.path), c.name);
        EXPECT_EQ(pathExtension(c.path), c.extension);
    }
}

}
}
