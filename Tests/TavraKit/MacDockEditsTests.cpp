/*
 * Follows edits to the Dock's preferences from being set to being written and seen again. A record
 * reads the domain, collects pending edits, and take turns them into the values to write; until a
 * later read or landed settles them, those writes lie over the old values. Comparison is by
 * meaning, so bookkeeping fields in tiles don't count as changes. The last tests cover finding
 * keys that fell back to their old values, and which current hiding settings are adopted into a
 * record.
 */
#include "TavraKit/MacDockEdits.hpp"

#include "TavraKit/DockHiding.hpp"
#include "TavraKit/MacDockTiles.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;
using Domain = MacDockEdits::Domain;

namespace {

// The GUIDs count up from guidBase, and extraKey adds one more field. Two lists of the same paths
// can so differ in fields that must not matter when lists are compared.
PropertyList apps(std::vector<std::string> const& paths, int guidBase = 1, bool extraKey = false)
{
    PropertyList::Array list;
    for (auto const& path : paths) {
        auto tile = MacDockTiles::appTile({ std::nullopt, path });
        (*tile.dictionary())["GUID"] = guidBase++;
        if (extraKey)
            (*tile.dictionary())["dock-bookkeeping"] = "x";
        list.push_back(std::move(tile));
    }
    return list;
}

PropertyList const mailNotes = apps({ "/Applications/Mail.app", "/Applications/Notes.app" });
PropertyList const notesMail = apps({ "/Applications/Notes.app", "/Applications/Mail.app" });
PropertyList const mailOnly = apps({ "/Applications/Mail.app" });

}

TEST(MacDockEdits, SamenessByMeaning)
{
    EXPECT_TRUE(MacDockEdits::same("persistent-apps", mailNotes, apps({ "/Applications/Mail.app", "/Applications/Notes.app" }, 50, true)));
    EXPECT_FALSE(MacDockEdits::same("persistent-apps", mailNotes, notesMail));
    // A value that isn't a list counts as no list at all, while an empty list is a value of its
    // own and differs from a missing one.
    EXPECT_TRUE(MacDockEdits::same("persistent-apps", std::nullopt, PropertyList("not a list")));
    EXPECT_FALSE(MacDockEdits::same("persistent-apps", std::nullopt, PropertyList(PropertyList::Array {})));
    auto const downloads = MacDockTiles::folderTile("/Users/me/Downloads");
    auto stacked = MacDockTiles::persistentOthers(PropertyList(PropertyList::Array { downloads }), "/Users/me/Downloads", DockStackOptions { DockStackOptions::Display::folder, {}, {} });
    // The same folder with another display option is a real change; a trailing slash in the path,
    // tried next, is not.
    EXPECT_FALSE(MacDockEdits::same("persistent-others", PropertyList(PropertyList::Array { downloads }), PropertyList(*stacked)));
    EXPECT_TRUE(MacDockEdits::same("persistent-others", PropertyList(PropertyList::Array { downloads }), PropertyList(PropertyList::Array { MacDockTiles::folderTile("/Users/me/Downloads/") })));
    EXPECT_TRUE(MacDockEdits::same("tilesize", PropertyList(48), PropertyList(48.0)));
    EXPECT_FALSE(MacDockEdits::same("tilesize", PropertyList(48), std::nullopt));
}

TEST(MacDockEdits, EditsComposeAndTakeWritesThem)
{
    MacDockEdits edits;
    Domain const domain { { "persistent-apps", mailNotes }, { "tilesize", 48 } };
    EXPECT_TRUE(edits.read(domain).empty());
    edits.set("persistent-apps", notesMail);
    // A second set replaces the first, so only mailOnly is left to write.
    edits.set("persistent-apps", mailOnly);
    edits.edit("tilesize", [](std::optional<PropertyList> const& now) { return std::optional(PropertyList(*now->number() + 1)); });
    // Edits by function build on each other in order: (48 + 1) * 2 = 98. The other order would
    // give 97. Both read the number without a check, so tilesize has to be in the domain.
    edits.edit("tilesize", [](std::optional<PropertyList> const& now) { return std::optional(PropertyList(*now->number() * 2)); });
    // Gives no value for a key the domain lacks. It still counts as pending, but take has nothing
    // to write for it.
    edits.edit("orientation", [](std::optional<PropertyList> const&) { return std::optional<PropertyList>(); });
    EXPECT_EQ(edits.pendingKeys(), (std::set<std::string> { "orientation", "persistent-apps", "tilesize" }));
    EXPECT_EQ(edits.applied(domain).at("tilesize"), PropertyList(98));
    auto const out = edits.take(domain);
    EXPECT_EQ(out, (Domain { { "persistent-apps", mailOnly }, { "tilesize", 98.0 } }));
    EXPECT_EQ(edits.lastWrite(), 1);
    EXPECT_TRUE(edits.isEmpty());

    // A take with nothing to write: no write number.
    edits.edit("orientation", [](std::optional<PropertyList> const&) { return std::optional<PropertyList>(); });
    EXPECT_TRUE(edits.take(domain).empty());
    EXPECT_EQ(edits.lastWrite(), 1);
}

TEST(MacDockEdits, WritesOnTheirWayAndChangesOfOthers)
{
    Domain const before { { "persistent-apps", mailNotes } };
    struct Case {
        char const* name;
        PropertyList shown;
        std::set<std::string> dropped;
        // Whether the domain still reads as the write after the read.
        bool stillOnItsWay;
    };
    // The write on its way changes mailNotes to mailOnly, so the old list means it hasn't landed,
    // mailOnly that it has, and notesMail that somebody else wrote.
    Case const cases[] = {
        { "old list still shows: on its way, no conflict", mailNotes, {}, true },
        { "the new list shows: landed", apps({ "/Applications/Mail.app" }, 70), {}, false },
        { "a third list: someone else's, the pending edit dropped", notesMail, { "persistent-apps" }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        MacDockEdits edits;
        // Without this read, take would give nothing and no write would be on its way.
        edits.read(before);
        edits.set("persistent-apps", mailOnly);
        ASSERT_EQ(edits.take(before).size(), 1u);
        // A copy, so the same write can be followed both with a further pending edit and without
        // one.
        auto withPending = edits;
        withPending.set("persistent-apps", notesMail);
        // In the third row the list shown equals the pending one, and the edit is dropped all the
        // same.
        EXPECT_EQ(withPending.read({ { "persistent-apps", c.shown } }), c.dropped);
        EXPECT_EQ(withPending.isEmpty(), !c.dropped.empty());
        edits.read({ { "persistent-apps", c.shown } });
        // A write still on its way lies over the old list.
        EXPECT_EQ(MacDockEdits::same("persistent-apps", edits.applied(before).at("persistent-apps"), mailOnly), c.stillOnItsWay);
    }

    // Two writes on their way: either old value counts as not landed.
    MacDockEdits edits;
    edits.read(before);
    edits.set("persistent-apps", mailOnly);
    edits.take(before);
    edits.set("persistent-apps", notesMail);
    edits.take(before);
    // Each take that gives values gets the next number.
    EXPECT_EQ(edits.lastWrite(), 2);
    for (auto const& old : { mailNotes, mailOnly }) {
        auto copy = edits;
        EXPECT_TRUE(copy.read({ { "persistent-apps", old } }).empty());
        EXPECT_TRUE(MacDockEdits::same("persistent-apps", copy.applied({ { "persistent-apps", old } }).at("persistent-apps"), notesMail));
    }
    // Settles the earlier write too: neither mailOnly nor notesMail lies over the old list any
    // more.
    edits.landed(2);
    EXPECT_TRUE(MacDockEdits::same("persistent-apps", edits.applied(before).at("persistent-apps"), mailNotes));
}

TEST(MacDockEdits, ANewRecordMustReadFirst)
{
    Domain const domain { { "tilesize", 48 } };
    MacDockEdits fresh;
    fresh.set("tilesize", 36);
    // An edit set before the first read is not written, since the record has no values yet to
    // compare with.
    EXPECT_TRUE(fresh.take(domain).empty());
    MacDockEdits readFirst;
    readFirst.read(domain);
    readFirst.set("tilesize", 36);
    EXPECT_EQ(readFirst.take(domain), (Domain { { "tilesize", 36 } }));
}

TEST(MacDockEdits, RevertedKeys)
{
    // Only a key that is back at its old value counts: "a" went from 0 to 1 and reads 0 again. "b"
    // kept its write, and "c" reads 9 with no old value to return to. The app list counts as
    // reverted although its GUIDs differ.
    Domain const written { { "a", 1 }, { "b", 2 }, { "c", 3 }, { "persistent-apps", mailOnly } };
    Domain const before { { "a", 0 }, { "b", 0 }, { "persistent-apps", mailNotes } };
    Domain const now { { "a", 0 }, { "b", 2 }, { "c", 9 }, { "persistent-apps", apps({ "/Applications/Mail.app", "/Applications/Notes.app" }, 40) } };
    EXPECT_EQ(MacDockEdits::revertedKeys(written, before, now), (std::vector<std::string> { "a", "persistent-apps" }));
}

TEST(DockHiding, AdoptingThePersonsCurrentValues)
{
    DockHiding::Record record;
    record.pid = 1;
    record.autohide = true;
    record.autohideDelay = 0.5;
    auto adopted = DockHiding::adopting({ true, 1000, 1000, std::nullopt }, record);
    // A delay and time modifier of 1000 are not adopted: the recorded 0.5 stays, and the modifier
    // stays empty.
    EXPECT_EQ(adopted, record);
    adopted = DockHiding::adopting({ false, 0.2, std::nullopt, std::nullopt }, record);
    EXPECT_EQ(adopted.autohide, false);
    EXPECT_EQ(adopted.autohideDelay, 0.2);
    EXPECT_EQ(adopted.autohideTimeModifier, std::nullopt);
    record.owedRestart = DockProcess { 5, platform::Date { 1 } };
    // While a restart is owed, an autohide of false that comes with a delay of 1000 is not
    // adopted, so the recorded true stays.
    EXPECT_EQ(DockHiding::adopting({ false, 1000, std::nullopt, std::nullopt }, record).autohide, true);
}
