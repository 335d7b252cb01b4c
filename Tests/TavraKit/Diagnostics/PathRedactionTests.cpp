#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include "TavraKit/Diagnostics/Redactor.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(PathRedaction, ShortensTheFirstRootOfEachLine)
{
    struct Case {
        char const* text;
        char const* redacted;
    };
    for (auto const& c : std::vector<Case> {
             { "Saved ~/Documents/Notes/a.txt in 2 ms", "Saved ~/Documents/<\u2026>" },
             { "~/Library", "~/Library" },
             { "~/Library Caches", "~/Library/<\u2026>" },
             { "~/", "~/" },
             { "~/Documentsx/a", "~/<\u2026>" },
             { "~/documents/a", "~/<\u2026>" },
             { "(~/Desktop)", "(~/<\u2026>" },
             { "a~/b", "a~/b" },
             { "x1~/y", "x1~/y" },
             { "\u00e9~/y", "\u00e9~/y" },
             { "~~/x", "~~/x" },
             { " ~/x", " ~/<\u2026>" },
             { "=~/x", "=~/<\u2026>" },
             { "/Users/Shared", "/Users/<user>" },
             { "/Users/bob/x.log", "/Users/<user>/<\u2026>" },
             { "/Users/bob now", "/Users/<user>/<\u2026>" },
             { "x/Users/bob", "x/Users/<user>" },
             { "/Users/", "/Users/<user>" },
             { "/Volumes/Backup Disk", "/Volumes/<disk>" },
             { "/Volumes/USB/f.mov", "/Volumes/<disk>/<\u2026>" },
             { "/private/var/folders/zz/T/x", "/private/var/folders/<\u2026>" },
             { "/var/folders/ab", "/var/folders/<\u2026>" },
             { "/var/folders/", "/var/folders/<\u2026>" },
             // Only the first root of a line counts; the rest goes with it.
             { "cp /Users/a/x ~/Desktop/y", "cp /Users/<user>/<\u2026>" },
             { "cp ~/Music/x\n/Volumes/D/y", "cp ~/Music/<\u2026>\n/Volumes/<disk>/<\u2026>" },
             { "open ~/Pictures/a\r\nnext line\r\n", "open ~/Pictures/<\u2026>\nnext line\r\n" },
             { "", "" },
             { "no paths\n\nhere \U0001F600\r\n", "no paths\n\nhere \U0001F600\r\n" },
             // A root cut short by the end of the line is no root.
             { "/Users", "/Users" },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PathRedaction::redact(c.text, Redactor::knownFolders()), c.redacted);
    }
}

TEST(PathRedaction, TakesTheFoldersItIsGiven)
{
    EXPECT_EQ(PathRedaction::redact("~/Work/a", { "Work" }), "~/Work/<\u2026>");
    EXPECT_EQ(PathRedaction::redact("~/Desktop/a", { "Work" }), "~/<\u2026>");
    EXPECT_EQ(PathRedaction::redact("~/Desktop", {}), "~/<\u2026>");
}
