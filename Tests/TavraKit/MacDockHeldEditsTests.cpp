/*
 * Covers edits to the Dock's preferences that are kept in a file until the Dock restarts. Saving
 * stores the values before and after an edit; right before a restart, those whose current value is
 * still the old one go to a store, and the file is removed unless the write failed or the file
 * can't be read. The tests use a store in memory as well as the live one in a simulated Dock
 * world, where a restart shows whether the held list survives the old Dock's exit.
 */
#include "TavraKit/MacDockHeldEdits.hpp"

#include "Platform/Files.hpp"
#include "TavraKit/DockRestart.hpp"
#include "TavraKit/MacDockEdits.hpp"
#include "TavraKit/MacDockTiles.hpp"
#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;
using Dictionary = PropertyList::Dictionary;

namespace {

PropertyList apps(std::vector<std::string> const& paths)
{
    PropertyList::Array list;
    for (auto const& path : paths)
        list.push_back(MacDockTiles::appTile({ std::nullopt, path }));
    return list;
}

// Stands in for the Dock's domain. The functions that store() returns point back to this object,
// so it must stay in place for as long as they are used.
struct MemoryStore {
    Dictionary domain;
    int writes = 0;
    bool refuses = false;
    MacDockStore store()
    {
        return { [this] { return domain; },
            [this](Dictionary const& values) {
                // Counted before the refusal, so refused attempts are included.
                ++writes;
                if (refuses)
                    return false;
                // Merges key by key: keys that aren't among the values keep what they had.
                for (auto const& [k, v] : values)
                    domain[k] = v;
                return true;
            } };
    }
};

}

TEST(MacDockHeldEdits, WhatIsStillToWrite)
{
    auto const before = apps({ "/Applications/Mail.app" });
    auto const after = apps({ "/Applications/Mail.app", "/Applications/Notes.app" });
    auto const changedByPerson = apps({ "/Applications/Safari.app" });
    struct Case {
        char const* name;
        Dictionary before;
        Dictionary after;
        Dictionary current;
        Dictionary toWrite;
    };
    // A key is written only while its current value is the one from before the edit. A missing old
    // value matches only a missing current one: in the last row the app list is written, but
    // tilesize is not, since it already reads 48. That keeps a value changed in the meantime from
    // being overwritten.
    Case const cases[] = {
        { "still as before", { { "persistent-apps", before } }, { { "persistent-apps", after } }, { { "persistent-apps", apps({ "/Applications/Mail.app" }) } }, { { "persistent-apps", after } } },
        { "already there", { { "persistent-apps", before } }, { { "persistent-apps", after } }, { { "persistent-apps", after } }, {} },
        { "changed by the person", { { "persistent-apps", before } }, { { "persistent-apps", after } }, { { "persistent-apps", changedByPerson } }, {} },
        { "only after: keys the Dock lacks", {}, { { "persistent-apps", after }, { "tilesize", 30 } }, { { "tilesize", 48 } }, { { "persistent-apps", after } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockHeldEdits::stillToWrite(c.before, c.after, c.current), c.toWrite);
    }
}

TEST(MacDockHeldEdits, WrittenRightBeforeARestartThenRemoved)
{
    test::TemporaryFolder folder;
    MacDockHeldEdits const held { folder.path() / "Tavras" / "MacDockHeld.plist" };
    MemoryStore memory;
    // Nothing is held yet, so there is nothing to write and no error.
    EXPECT_FALSE(held.writeBeforeRestart(memory.store()));

    held.save({ { "persistent-apps", apps({ "/A.app" }) } }, { { "persistent-apps", apps({ "/B.app" }) } });
    // Replaces the first save and doesn't add to it.
    held.save({ { "tilesize", 48 } }, { { "tilesize", 30 } });
    // The file is a binary property list, which begins with these eight bytes.
    EXPECT_TRUE(platform::readFile(held.url)->starts_with("bplist00"));
    // Both keys match the old values of their saves, so if the first save were still held, B.app
    // would be written as well.
    memory.domain = { { "tilesize", 48 }, { "persistent-apps", apps({ "/A.app" }) } };
    EXPECT_TRUE(held.writeBeforeRestart(memory.store()));
    EXPECT_EQ(memory.domain.at("tilesize"), PropertyList(30));
    // Only the second save was held.
    EXPECT_TRUE(MacDockEdits::same("persistent-apps", memory.domain.at("persistent-apps"), apps({ "/A.app" })));
    EXPECT_FALSE(std::filesystem::exists(held.url));

    held.save({}, { { "tilesize", 30 } });
    // The domain already reads 30, so the store isn't called and the count stays at 1. The file
    // has done its work and goes even though the result is false.
    EXPECT_FALSE(held.writeBeforeRestart(memory.store()));
    EXPECT_EQ(memory.writes, 1);
    EXPECT_FALSE(std::filesystem::exists(held.url));

    platform::writeAtomically(held.url, "damaged");
    EXPECT_FALSE(held.writeBeforeRestart(memory.store()));
    // A file that can't be read is left where it is.
    EXPECT_TRUE(std::filesystem::exists(held.url));
}

// The Dock's domain cannot be written at the restart: the edits stay
// held, and the next restart once it can be written writes them.
TEST(MacDockHeldEdits, EditsThatDoNotReachTheDomainStayHeld)
{
    test::DockWorld world;
    test::TemporaryFolder folder;
    MacDockHeldEdits const held { folder.path() / "MacDockHeld.plist" };
    MemoryStore memory;
    auto const preferencesFolder = world.preferences().folder();
    struct Case {
        char const* name;
        std::function<MacDockStore()> store;
        // Makes writes to the store fail, or lets them through again.
        std::function<void(bool)> block;
        std::function<std::optional<PropertyList>()> tileSize;
    };
    Case const cases[] = {
        { "a store that refuses", [&] { return memory.store(); }, [&](bool blocked) { memory.refuses = blocked; },
            [&]() -> std::optional<PropertyList> {
                auto found = memory.domain.find("tilesize");
                return found == memory.domain.end() ? std::nullopt : std::optional(found->second);
            } },
        // A file where the preferences folder should be.
        { "the live store", [] { return MacDockStore::live(); },
            [&](bool blocked) {
                if (blocked)
                    platform::writeAtomically(preferencesFolder, "in the way");
                else
                    std::filesystem::remove(preferencesFolder);
            },
            // What this process would still write, too.
            [&] { return world.preferences().copyValue("tilesize", "com.apple.dock"); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // With no old value, 30 is written only if the domain lacks tilesize. The failed attempt
        // must therefore leave no trace, or the second one would find nothing to do.
        held.save({}, { { "tilesize", 30 } });
        c.block(true);
        EXPECT_FALSE(held.writeBeforeRestart(c.store()));
        EXPECT_TRUE(std::filesystem::exists(held.url));
        // A refused value must not show up when read back either.
        EXPECT_EQ(c.tileSize(), std::nullopt);
        c.block(false);
        // Uses the same held file as the failed attempt; nothing is saved again in between.
        EXPECT_TRUE(held.writeBeforeRestart(c.store()));
        EXPECT_FALSE(std::filesystem::exists(held.url));
        EXPECT_EQ(c.tileSize(), PropertyList(30));
    }
}

TEST(MacDockHeldEdits, TheRestartedDockStartsWithTheHeldList)
{
    test::DockWorld world;
    auto const mine = apps({ "/Applications/Mail.app" });
    auto const wanted = apps({ "/Applications/Mail.app", "/Applications/Notes.app" });
    // Set before the Dock starts, so its own list is this one.
    world.setDockDomain({ { "persistent-apps", mine } });
    world.startDock();
    test::TemporaryFolder folder;
    MacDockHeldEdits const held { folder.path() / "MacDockHeld.plist" };

    struct Case {
        char const* name;
        bool skippingExitWrite;
        bool kept;
    };
    // The Dock's exit write puts its own list back, unless it gets no
    // chance to write.
    Case const cases[] = { { "SIGTERM", false, false }, { "SIGKILL first", true, true } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds use the same world, so the domain is put back to the old list; otherwise the
        // held edit might not match it and would not be written.
        world.setDockDomain({ { "persistent-apps", mine } });
        held.save({ { "persistent-apps", mine } }, { { "persistent-apps", wanted } });
        // Taken before the restart, as it is the only way to tell the new Dock from the old one
        // below.
        auto const old = *world.livePID();
        ASSERT_TRUE(held.writeBeforeRestart(MacDockStore::live()));
        // The held list is in the domain before the restart in both rounds. What differs is
        // whether the old Dock overwrites it while it exits.
        EXPECT_TRUE(MacDockEdits::same("persistent-apps", world.dockDomain().at("persistent-apps"), wanted));
        EXPECT_EQ(DockRestart::perform(DockRestart::System::live(), DockRestart::grace, std::nullopt, false, false, c.skippingExitWrite), DockRestart::Outcome::restarted);
        // There may be no Dock for a moment, so the id is checked for presence before it is
        // compared. An ASSERT, because the value read next must come from the new Dock.
        ASSERT_TRUE(test::DockWorld::eventually([&] { return world.livePID() && *world.livePID() != old; }));
        EXPECT_EQ(MacDockEdits::same("persistent-apps", *world.liveValue("persistent-apps"), wanted), c.kept);
    }
}
