/*
 * Checks which of an app's menu entries are offered as ways to make something new, and how they
 * are titled. Entries are handled by their position in one list: the choice returns positions, and
 * an entry names its parent by position too, so the list must keep its order between the two
 * calls.
 */
#include "TavraKit/AppNewEntries.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Entry = AppNewEntries::Entry;

namespace {

Entry keyed(std::string title, std::string key)
{
    return Entry { std::move(title), std::move(key), std::nullopt };
}

}

TEST(AppNewEntries, OfferedEntries)
{
    struct Case {
        char const* name;
        std::vector<Entry> entries;
        std::vector<int> offered;
    };
    // The key must be n in either case; a title alone, such as "New", is not enough. Empty titles
    // are skipped, a repeated title keeps its first position, and the list stops at four, so six
    // matches give 0 to 3.
    Case const cases[] = {
        { "either case of n", { keyed("New Window", "n"), keyed("New Private Window", "N"), keyed("Copy", "c"), keyed("Paste", "v") }, { 0, 1 } },
        { "only copy and paste", { keyed("Copy", "c"), keyed("Paste", "v") }, {} },
        { "no keys at all", { Entry { "New", std::nullopt, std::nullopt } }, {} },
        { "copy, paste and n", { keyed("Copy", "c"), keyed("Paste", "v"), keyed("New", "n") }, { 2 } },
        { "at most four", { keyed("A", "n"), keyed("B", "n"), keyed("C", "n"), keyed("D", "n"), keyed("E", "n"), keyed("F", "n") }, { 0, 1, 2, 3 } },
        { "a title once", { keyed("New", "n"), keyed("New", "n") }, { 0 } },
        { "an empty title never", { keyed("", "n"), keyed("New", "N") }, { 1 } },
        { "other keys", { keyed("Open", "o"), keyed("New", "n") }, { 1 } },
        { "nothing", {}, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppNewEntries::offered(c.entries), c.offered);
    }
}

TEST(AppNewEntries, TitlesUnderTheirParent)
{
    // Position 1 becomes "New › Tab" because its parent is entry 0, while "New Tab" already
    // contains the parent's title and stays as it is. The title also stands alone when the parent
    // is out of range, as 9 and -1 are here, or has an empty title, like entry 4.
    std::vector<Entry> const entries {
        Entry { "New", std::nullopt, std::nullopt },
        Entry { "Tab", "n", 0 },
        Entry { "New Tab", "n", 0 },
        Entry { "Window", "n", 9 },
        Entry { "", std::nullopt, std::nullopt },
        Entry { "Note", "n", 4 },
        Entry { "Plain", "n", std::nullopt },
        Entry { "Back", "n", -1 },
    };
    struct Case {
        int position;
        char const* title;
    };
    Case const cases[] = {
        { 1, "New \u203A Tab" },
        { 2, "New Tab" },
        { 3, "Window" },
        { 5, "Note" },
        { 6, "Plain" },
        { 7, "Back" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(AppNewEntries::title(c.position, entries), c.title);
    }
}
