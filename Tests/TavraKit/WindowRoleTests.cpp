/*
 * Fixes the level and behaviour bits of each window role, the role names, and the numbers the
 * levels come to on the platform. A level is a base plus a few steps, and its number is the
 * platform's number for the base plus those steps. Expected rows are matched to roles by position,
 * so adding or moving a role means changing the table at the same place.
 */
#include "TavraKit/WindowRole.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;

TEST(WindowRole, TableOfLevelsAndBehaviours)
{
    using Base = WindowLevel::Base;
    struct Row {
        Base base;
        int steps;
        std::uint64_t behavior;
    };
    std::vector<Row> const expected {
        { Base::desktop, 2, 80 }, { Base::desktop, 2, 80 }, { Base::desktopIcon, 1, 80 }, { Base::desktopIcon, 1, 337 }, { Base::desktopIcon, 2, 81 },
        { Base::mainMenu, -2, 329 }, { Base::mainMenu, -1, 329 }, { Base::statusBar, 1, 329 }, { Base::statusBar, 2, 81 }, { Base::statusBar, 3, 337 },
        { Base::statusBar, 0, 337 }, { Base::dock, 1, 329 }, { Base::dock, 0, 329 }, { Base::dock, 2, 329 }, { Base::dock, 2, 337 },
        { Base::overlay, 0, 81 }, { Base::normal, 0, 329 }, { Base::popUpMenu, 0, 329 }, { Base::mainMenu, 2, 329 }, { Base::floating, 0, 257 },
        { Base::statusBar, 0, 321 }, { Base::normal, 0, 321 }, { Base::floating, 0, 258 }, { Base::screenSaver, 0, 337 }, { Base::screenSaver, 1, 337 },
    };
    auto const roles = platform::allCases<WindowRole>();
    // The loop indexes both lists with one counter, so unequal lengths must stop the test.
    ASSERT_EQ(roles.size(), expected.size());
    for (std::size_t i = 0; i < roles.size(); ++i) {
        SCOPED_TRACE(std::string(platform::rawValue(roles[i])));
        EXPECT_EQ(level(roles[i]), (WindowLevel { expected[i].base, expected[i].steps }));
        EXPECT_EQ(behavior(roles[i]).rawValue, expected[i].behavior);
        // Leaving out the second argument has to mean the same as passing true.
        EXPECT_EQ(behavior(roles[i], true), behavior(roles[i]));
        // The first three roles, and no others, live on the desktop space, so their place in the
        // order matters.
        EXPECT_EQ(livesOnDesktopSpace(roles[i]), i < 3);
    }
}

TEST(WindowRole, NamesAndBehaviourBesideFullScreen)
{
    EXPECT_EQ(platform::fromRawValue<WindowRole>("widgetArrangeBack"), WindowRole::widgetArrangeBack);
    EXPECT_EQ(static_cast<int>(WindowRole::widgetArrangeBack), 3);
    // Names are matched with letter case.
    EXPECT_EQ(platform::fromRawValue<WindowRole>("WidgetArrangeBack"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<WindowRole>("statusHUD"), WindowRole::statusHUD);
    EXPECT_EQ(platform::rawValue(WindowRole::lidFold), "lidFold");

    // Passing false takes the 256 bit away: 329 becomes 73 and 258 becomes 2. The backdrop's 80
    // does not have that bit and stays as it is.
    EXPECT_EQ(behavior(WindowRole::dock, false).rawValue, 73u);
    EXPECT_EQ(behavior(WindowRole::backdrop, false).rawValue, 80u);
    EXPECT_EQ(behavior(WindowRole::editorPanel, false).rawValue, 2u);
    // An equal level does not mean an equal space: these two share a level, but just one lives on
    // the desktop space.
    EXPECT_EQ(level(WindowRole::widgetArrangeBack), level(WindowRole::desktopItem));
    EXPECT_FALSE(livesOnDesktopSpace(WindowRole::widgetArrangeBack));
}

TEST(WindowLevel, PlatformNumbers)
{
    // The desktop base is -2'147'483'623, and two steps up give this number.
    EXPECT_EQ(level(WindowRole::backdrop).value(), -2'147'483'621);
    EXPECT_EQ(level(WindowRole::desktopItem).value(), -2'147'483'602);
    EXPECT_EQ(level(WindowRole::menuBarTint).value(), 22);
    EXPECT_EQ(level(WindowRole::dock).value(), 21);
    EXPECT_EQ(level(WindowRole::notchIsland).value(), 27);
    EXPECT_EQ(level(WindowRole::pointerEffect).value(), 102);
    EXPECT_EQ(level(WindowRole::popup).value(), 101);
    EXPECT_EQ(level(WindowRole::shelf).value(), 3);
    EXPECT_EQ(level(WindowRole::lidFold).value(), 1001);
}

TEST(WindowLevel, BackdropSitsBetweenWallpaperAndIcons)
{
    struct Case {
        std::int64_t wallpaper, desktop, icons, level;
    };
    // The level is one above the wallpaper but at least two above the desktop, and staying one
    // below the icons outranks both. With 5, 0 and 5 the wallpaper asks for 6 and the icons cap it
    // at 4; with -10, 0 and 1 the floor of 2 is cut to 0.
    for (auto const& c : std::vector<Case> { { 0, 0, 20, 2 }, { 5, 0, 20, 6 }, { 5, 0, 5, 4 }, { -10, 0, 1, 0 } }) {
        SCOPED_TRACE(testing::Message() << c.wallpaper << " " << c.desktop << " " << c.icons);
        EXPECT_EQ(WindowLevel::backdrop(c.wallpaper, c.desktop, c.icons), c.level);
    }
    auto const desktop = platform::windowLevel(WindowLevel::Base::desktop);
    auto const icons = platform::windowLevel(WindowLevel::Base::desktopIcon);
    // The wallpaper lies one below the desktop here, so the floor decides.
    EXPECT_EQ(WindowLevel::backdrop(desktop - 1, desktop, icons), desktop + WindowLevel::backdropFloor);
}
