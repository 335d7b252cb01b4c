#include "GuardWindowKeeper.hpp"

#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavras;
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
        App { self, false, { { "Notes", 100, 50, 800, 600, true }, { "", 0, 0, 10, 10, false } } },
        App { parent, true, { { "Mail", 1, 2, 3, 4, false } } },
        // Gone: never listed or counted.
        App { 2147483600, true, { { "Ghost", 1, 2, 3, 4, true } } },
    });
    auto const keeper = GuardWindowKeeper::live();
    ASSERT_TRUE(keeper.seesWindows && keeper.seesWindows());
    auto const all = keeper.windows(std::nullopt);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].window, (DockRestartWindows::Window { self, "Notes", { 100, 50, 800, 600 }, true }));
    EXPECT_EQ((*all)[1].window, (DockRestartWindows::Window { self, "", { 0, 0, 10, 10 }, false }));
    EXPECT_EQ((*all)[2].window.title, "Mail");
    EXPECT_EQ((*all)[0].isMinimizedNow(), std::nullopt);

    auto const some = keeper.windows(std::set<std::int32_t> { parent });
    ASSERT_TRUE(some);
    ASSERT_EQ(some->size(), 1u);
    EXPECT_EQ(keeper.hiddenApps(), std::set<std::int32_t> { parent });
    EXPECT_EQ(keeper.runningApps(), (std::set<std::int32_t> { self, parent }));
    EXPECT_EQ(keeper.minimisedCount(), 1u);

    (*all)[1].minimize();
    keeper.hide(self);
    keeper.hide(12345678);
    auto const after = platform::DockWindowList::read(world.world());
    ASSERT_TRUE(after);
    EXPECT_TRUE((*after)[0].windows[1].minimized);
    EXPECT_TRUE((*after)[0].hidden);
}

TEST(GuardWindowKeeper, AListThatCannotBeReadIsNoListing)
{
    test::DockWorld world;
    auto const keeper = GuardWindowKeeper::live();
    EXPECT_EQ(keeper.windows(std::nullopt), std::nullopt);
    EXPECT_EQ(keeper.minimisedCount(), std::nullopt);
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
    EXPECT_TRUE(listed->empty());
    EXPECT_FALSE(keeper.allowsRestart(keeper.snapshot()));
    if (saved)
        ::setenv("TAVRAS_STANDIN_WORLD", saved->c_str(), 1);
}
