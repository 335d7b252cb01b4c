/*
 * Checks how process names become readable: known names are looked up, and others lose their
 * dotted prefix and are split into words.
 */
#include "TavraKit/ProcessNames.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ProcessNames, FriendlyNames)
{
    struct Case {
        std::string name, friendly;
    };
    // The lookup is case-sensitive, as "Mds" shows. In "ABCServer" the last capital of the run
    // starts the next word.
    Case const cases[] = {
        { "kernel_task", "System" },
        { "mds", "Spotlight" },
        { "Mds", "Mds" },
        { "com.example.WebContent", "Web Content" },
        { "WindowServer", "Window Server" },
        { "ABCServer", "ABC Server" },
        { "iCloudSync", "iCloudSync" },
        { "com.example.2go", "com.example.2go" },
        { "backupd.", "backupd" },
        { "Tab2Agent", "Tab2Agent" },
        { "", "" },
        { "...", "..." },
        { "Ünterwegs.ÄrgerFrei", "Ärger Frei" },
        { "Has Space", "Has Space" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessNames::friendly(c.name), c.friendly);
    }
    EXPECT_EQ(ProcessNames::splitCamelCase("URLSessionHTTPHelper"), "URL Session HTTP Helper");
}
