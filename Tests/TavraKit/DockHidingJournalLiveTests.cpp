/*
 * Checks the parts of the journal's work that reach the system: the script that changes a Dock
 * setting live, the count of minimised windows, and the direct write of preferences. The count
 * goes through one keeper shared by the whole process, which KeeperInstalled sets and clears
 * around each block. The preferences are written in a DockWorld made anew for each case.
 */
#include "Platform/Preferences.hpp"
#include "TavraKit/DockHidingJournal.hpp"
#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;

namespace {

// Installs a keeper for the test's life.
struct KeeperInstalled {
    // The destructor clears the shared keeper and doesn't bring back an earlier one. Two of these
    // must therefore not overlap: the inner one's end would also remove the outer one's keeper.
    explicit KeeperInstalled(std::optional<DockRestartWindows::Keeper> keeper) { DockRestart::keeper = std::move(keeper); }
    ~KeeperInstalled() { DockRestart::keeper.reset(); }
};

DockRestartWindows::Keeper keeperWith(int minimised)
{
    DockRestartWindows::Keeper keeper;
    // Lists as many windows as asked for, each marked by the final true and owned by process 500,
    // the same id that runningApps reports. An optional is returned because a list that can't be
    // had differs from an empty one.
    keeper.windows = [minimised](auto const&) {
        std::vector<DockRestartWindows::Keeper::Listed> listed;
        for (int i = 0; i < minimised; ++i)
            listed.push_back({ { 500, "Notes", { 0, 0, 10, 10 }, true }, [] { }, [] { return std::optional<bool>(); } });
        return std::optional(listed);
    };
    keeper.hiddenApps = [] { return std::set<std::int32_t> {}; };
    keeper.runningApps = [] { return std::set<std::int32_t> { 500 }; };
    keeper.hide = [](std::int32_t) { };
    keeper.seesWindows = [] { return true; };
    return keeper;
}

}

TEST(DockJournalLive, LiveSettingScript)
{
    struct Case {
        char const* key;
        PropertyList value;
        bool hidden;
        std::optional<std::string> script;
    };
    // A script needs a known key and a value of the right type: the number 1 is no substitute for
    // true, and "top" is no edge. While the Dock is hidden, magnification gets no script, though
    // the minimise effect still does.
    Case const cases[] = {
        { "orientation", "left", false, DockHiding::liveSettingScript("screen edge", "left") },
        { "orientation", "top", false, std::nullopt },
        { "orientation", 1, false, std::nullopt },
        { "mineffect", "scale", true, DockHiding::liveSettingScript("minimize effect", "scale") },
        { "mineffect", "suck", false, std::nullopt },
        { "magnification", true, false, DockHiding::liveSettingScript("magnification", "true") },
        { "magnification", true, true, std::nullopt },
        { "magnification", 1, false, std::nullopt },
        { "tilesize", 48.0, false, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DockHiding::liveSettingScript(c.key, c.value, c.hidden), c.script);
    }
    // The cases above compare the function with its own two-argument form. This one pins the
    // wording that form produces.
    EXPECT_NE(DockHiding::liveSettingScript("mineffect", "scale", false)->find("set minimize effect of dock preferences to scale"), std::string::npos);
}

TEST(DockJournalLive, MinimisedWindowsThroughTheProcessKeeper)
{
    {
        KeeperInstalled none(std::nullopt);
        // No value means that the count is unknown, which must not be mistaken for no windows.
        EXPECT_EQ(DockHidingJournal::System::live().minimisedWindows(), std::nullopt);
        EXPECT_EQ(DockHidingJournal::System::quitting(true).minimisedWindows(), std::nullopt);
    }
    auto const live = DockHidingJournal::System::live();
    auto const quitting = DockHidingJournal::System::quitting(true);
    {
        // Installed after the seams were taken: still used.
        KeeperInstalled three(keeperWith(3));
        EXPECT_EQ(live.minimisedWindows(), 3);
        // Quitting answers 0 in place of the real 3, but only where the keeper could count; the
        // two blocks below show it giving no value otherwise.
        EXPECT_EQ(quitting.minimisedWindows(), 0);
    }
    {
        // The windows are still listed here, but without seesWindows the list is not taken as an
        // answer.
        auto blind = keeperWith(3);
        blind.seesWindows = nullptr;
        KeeperInstalled installed(blind);
        EXPECT_EQ(live.minimisedWindows(), std::nullopt);
        EXPECT_EQ(quitting.minimisedWindows(), std::nullopt);
    }
    {
        auto unlisted = keeperWith(0);
        unlisted.windows = [](auto const&) { return std::optional<std::vector<DockRestartWindows::Keeper::Listed>>(); };
        KeeperInstalled installed(unlisted);
        EXPECT_EQ(live.minimisedWindows(), std::nullopt);
        EXPECT_EQ(quitting.minimisedWindows(), std::nullopt);
    }
}

TEST(DockJournalLive, PutSettingsBackAtOnceWritesThePreferencesDirectly)
{
    struct Case {
        char const* name;
        std::optional<bool> personAutohide;
        std::optional<double> personDelay;
        PropertyList::Dictionary dock;
        PropertyList::Dictionary expected;
    };
    // A value is put back only where the Dock still holds the product's: true with a delay of
    // 1000. A delay of 999 therefore stays. Where the person had no value the key is removed, not
    // set to a default, and keys such as tilesize are left alone.
    Case const cases[] = {
        { "the person had no values", std::nullopt, std::nullopt, { { "autohide", true }, { "autohide-delay", 1000.0 }, { "autohide-time-modifier", 1000.0 }, { "tilesize", 48 } }, { { "tilesize", 48 } } },
        { "the person's own values", false, 0.5, { { "autohide", true }, { "autohide-delay", 1000.0 } }, { { "autohide", false }, { "autohide-delay", 0.5 } } },
        { "the person hides the Dock", true, std::nullopt, { { "autohide", true }, { "autohide-delay", 1000.0 } }, { { "autohide", true } } },
        { "values not the product's are left", false, 0.5, { { "autohide", false }, { "autohide-delay", 999.0 } }, { { "autohide", false }, { "autohide-delay", 999.0 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        test::DockWorld world;
        world.preferences().setValue("AppleLocale", "en_GB", platform::Preferences::globalDomain);
        ASSERT_TRUE(world.preferences().synchronize(platform::Preferences::globalDomain));
        world.setDockDomain(c.dock);
        DockHidingJournal const journal { world.world() / "DockHidden.json" };
        DockHiding::Record record;
        record.pid = 812;
        record.autohide = c.personAutohide;
        record.autohideDelay = c.personDelay;
        journal.write(record);
        // The journal belongs to 812, so a call for 900 must change nothing.
        journal.putSettingsBackAtOnce(900);
        EXPECT_EQ(world.dockDomain(), c.dock) << "another owner's journal";
        journal.putSettingsBackAtOnce(812);
        EXPECT_EQ(world.dockDomain(), c.expected);
        // The journal stays after the direct write, so a later restore can still find the person's
        // values.
        EXPECT_EQ(journal.read(), record);
    }
}
