#include "GuardWindowKeeper.hpp"

#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavras;
using platform::Point;
using platform::Size;
using platform::DockWindowList::App;

namespace {

// Windows of processes that exist: this test's own and its parent's.
int const self = ::getpid();
int const parent = ::getppid();

}

TEST(GuardWindowKeeper, ListsTheWindowsOfLiveApps)
{
    test::DockWorld world;
    platform::DockWindowList::write(world.world(), {
        App { self, false, { { "Notes", Point { 100, 50 }, Size { 800, 600 }, true }, { "", Point { 0, 0 }, Size { 10, 10 }, false } } },
        App { parent, true, { { "Mail", Point { 1, 2 }, Size { 3, 4 }, false } } },
        // Gone: never listed or counted.
        App { 2147483600, true, { { "Ghost", Point { 1, 2 }, Size { 3, 4 }, true } } },
    });
    auto const keeper = GuardWindowKeeper::live();
    // The member is tested for being set before it is called.
    ASSERT_TRUE(keeper.seesWindows && keeper.seesWindows());
    auto const all = keeper.windows(std::nullopt);
    ASSERT_TRUE(all);
    // Two windows of this process and one of its parent; the window of the dead process is
    // dropped.
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].window, (DockRestartWindows::Window { self, "Notes", { 100, 50, 800, 600 }, true }));
    EXPECT_EQ((*all)[1].window, (DockRestartWindows::Window { self, "", { 0, 0, 10, 10 }, false }));
    EXPECT_EQ((*all)[2].window.title, "Mail");
    // Asking the handle again gives no answer here, although the listing itself has the window as
    // minimised.
    EXPECT_EQ((*all)[0].isMinimizedNow(), std::nullopt);

    // A set of pids limits the listing to those apps; nullopt asks for all of them.
    auto const some = keeper.windows(std::set<std::int32_t> { parent });
    ASSERT_TRUE(some);
    ASSERT_EQ(some->size(), 1u);
    EXPECT_EQ(keeper.hiddenApps(), std::set<std::int32_t> { parent });
    EXPECT_EQ(keeper.runningApps(), (std::set<std::int32_t> { self, parent }));
    // Notes alone: Ghost is minimised too, but its process does not exist.
    EXPECT_EQ(keeper.minimisedCount(), 1u);

    (*all)[1].minimize();
    keeper.hide(self);
    // No app in the list has this pid, so there is nothing to hide.
    keeper.hide(12345678);
    auto const after = platform::DockWindowList::read(world.world());
    ASSERT_TRUE(after);
    EXPECT_TRUE((*after)[0].windows[1].minimized);
    EXPECT_TRUE((*after)[0].hidden);
}

TEST(GuardWindowKeeper, WindowsWithoutPositionOrSizeAreLeftOutAndOtherAnswersReadPlainly)
{
    test::DockWorld world;
    // By index, window 0 lacks a position and window 2 a size, so only 1 and 3 can be listed.
    // Window 1 has values of the wrong type, window 3 has no title and no minimised value.
    platform::DockWindowList::write(world.world(), {
        App { self, false, { { "Notes", std::nullopt, Size { 800, 600 }, true }, { 42, Point { 1, 2 }, Size { 3, 4 }, "yes" }, { "Mail", Point { 5, 6 }, std::nullopt, true }, { std::nullopt, Point { 7, 8 }, Size { 9, 10 }, std::nullopt } } },
    });
    auto const keeper = GuardWindowKeeper::live();
    auto const listed = keeper.windows(std::nullopt);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    // A title that is not text reads as empty, and "yes" is not taken for true.
    EXPECT_EQ((*listed)[0].window, (DockRestartWindows::Window { self, "", { 1, 2, 3, 4 }, false }));
    EXPECT_EQ((*listed)[1].window, (DockRestartWindows::Window { self, "", { 7, 8, 9, 10 }, false }));
    // Windows 0 and 2 are minimised but have no full frame, so they are not counted either.
    EXPECT_EQ(keeper.minimisedCount(), 0u);

    // The handle is the window's own, past those left out.
    (*listed)[1].minimize();
    auto const after = platform::DockWindowList::read(world.world());
    ASSERT_TRUE(after);
    // Entry 1 of the listing is window 3 of the app. A handle that used the place in the listing
    // would have changed window 1, whose "yes" must be untouched.
    EXPECT_EQ((*after)[0].windows[3].minimized, platform::PropertyList(true));
    EXPECT_EQ((*after)[0].windows[1].minimized, platform::PropertyList("yes"));
}

TEST(GuardWindowKeeper, AppsWithoutADockIconAreNeitherListedNorCounted)
{
    test::DockWorld world;
    platform::DockWindowList::write(world.world(), {
        App { self, true, { { "Notes", Point { 100, 50 }, Size { 800, 600 }, true } }, platform::DockWindowList::ActivationPolicy::accessory },
        // Never asked, so its failing list does not count.
        App { parent, true, {}, platform::DockWindowList::ActivationPolicy::prohibited, -25204 },
    });
    auto const keeper = GuardWindowKeeper::live();
    auto const listed = keeper.windows(std::nullopt);
    // A value that is present but empty: the failing app was passed over, so it did not turn the
    // listing into an unknown one.
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
    EXPECT_TRUE(keeper.hiddenApps().empty());
    EXPECT_TRUE(keeper.runningApps().empty());
    EXPECT_TRUE(keeper.allowsRestart(keeper.snapshot()));
}

TEST(GuardWindowKeeper, OneAppThatCannotBeListedLeavesTheWholeListingUnknown)
{
    test::DockWorld world;
    App const mail { parent, false, { { "Mail", Point { 1, 2 }, Size { 3, 4 }, false } } };
    struct Case {
        char const* name;
        std::optional<int> error;
        double delay;
        bool listed;
    };
    // The first two errors mean that an app has no windows to give, which is an answer. The next
    // two, and an answer after the second, leave its windows unknown.
    Case const cases[] {
        { "no value", -25212, 0, true },
        { "attribute unsupported", -25205, 0, true },
        { "cannot complete", -25204, 0, false },
        { "not permitted", -25211, 0, false },
        { "answers within the second", std::nullopt, 0.3, true },
        { "answers after the second", std::nullopt, 1.5, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DockWindowList::write(world.world(), { App { self, false, { { "Notes", Point { 100, 50 }, Size { 800, 600 }, false } }, platform::DockWindowList::ActivationPolicy::regular, c.error, c.delay }, mail });
        auto const keeper = GuardWindowKeeper::live();
        auto const all = keeper.windows(std::nullopt);
        EXPECT_EQ(all.has_value(), c.listed);
        if (all) {
            // With an error that counts as no windows only Mail is left; without one there are
            // Notes and Mail.
            EXPECT_EQ(all->size(), c.error ? 1u : 2u);
        }
        // An unknown listing must forbid the restart, as windows could be minimised unseen.
        EXPECT_EQ(keeper.allowsRestart(keeper.snapshot()), c.listed);
        // An app that is not asked holds nothing up.
        auto const others = keeper.windows(std::set<std::int32_t> { parent });
        // This process is the one that fails, so asking only for the parent succeeds in every
        // case.
        ASSERT_TRUE(others);
        EXPECT_EQ(others->size(), 1u);
    }
}

TEST(GuardWindowKeeper, AListThatCannotBeReadIsNoListing)
{
    test::DockWorld world;
    // No window list has been written to this world.
    auto const keeper = GuardWindowKeeper::live();
    EXPECT_EQ(keeper.windows(std::nullopt), std::nullopt);
    EXPECT_EQ(keeper.minimisedCount(), std::nullopt);
    // This answer has no unknown state; it falls back to an empty set.
    EXPECT_TRUE(keeper.runningApps().empty());
}

TEST(GuardWindowKeeper, WithoutAccessibilityItSeesNothingAndSaysSo)
{
    char const* before = std::getenv("TAVRAS_STANDIN_WORLD");
    std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::unsetenv("TAVRAS_STANDIN_WORLD");
    auto const keeper = GuardWindowKeeper::live();
    EXPECT_FALSE(keeper.seesWindows());
    auto const listed = keeper.windows(std::nullopt);
    ASSERT_TRUE(listed);
    // The listing looks like that of a Mac without windows; only seesWindows tells the difference,
    // and the restart is still refused.
    EXPECT_TRUE(listed->empty());
    EXPECT_FALSE(keeper.allowsRestart(keeper.snapshot()));
    // Later tests in the same process may depend on the variable.
    if (saved)
        ::setenv("TAVRAS_STANDIN_WORLD", saved->c_str(), 1);
}
