/*
 * Checks the pages of the app's window: their names, groups and fixed facts, and the small rules
 * for coming to the front and showing in the Dock. Pages are found by name through a lookup that
 * also knows former names, whereas the raw value conversion accepts current ones only. Several
 * tests walk through the full list of pages, so adding or moving a page affects them.
 */
#include "TavraKit/AppPage.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using enum AppPage;

TEST(AppPage, NamesCurrentAndFormer)
{
    struct Case {
        char const* name;
        std::optional<AppPage> page;
    };
    // Several old names may lead to one page, as "folders", "appIcons" and "icons" do. The match
    // is exact: a capital letter or a trailing space finds nothing.
    for (auto const& c : std::vector<Case> {
             { "looks", scenes },
             { "customize", backdrop },
             { "settings", general },
             { "morph", wheels },
             { "folders", appearance },
             { "appIcons", appearance },
             { "icons", appearance },
             { "desktopGroups", widgets },
             { "effects", effects },
             { "screenSaver", screenSaver },
             { "Looks", std::nullopt },
             { "", std::nullopt },
             { "general ", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppPages::fromName(c.name), c.page);
    }
    // Former names are only for opening by name.
    EXPECT_EQ(platform::fromRawValue<AppPage>("looks"), std::nullopt);
    // The same word is a former page name and a current group name. The enum asked for decides
    // which is meant.
    EXPECT_EQ(platform::fromRawValue<AppPageGroup>("settings"), AppPageGroup::settings);
}

TEST(AppPage, GroupsListTheirPagesInOrder)
{
    EXPECT_EQ(title(AppPageGroup::scenes), std::nullopt);
    EXPECT_EQ(title(AppPageGroup::mac), "Mac");
    EXPECT_EQ(AppPages::pages(AppPageGroup::scenes), (std::vector { scenes, schedule, screenSaver }));
    EXPECT_EQ(AppPages::pages(AppPageGroup::settings), (std::vector { general, energy, privacy, updates, help }));
    // Adding up the groups catches a page that was added to the enum but put in no group, as the
    // sum then falls short of the total.
    std::size_t listed = 0;
    for (auto group : platform::allCases<AppPageGroup>())
        listed += AppPages::pages(group).size();
    EXPECT_EQ(listed, platform::allCases<AppPage>().size());
}

TEST(AppPage, Facts)
{
    EXPECT_EQ(id(screenSaver), "screenSaver");
    EXPECT_EQ(title(moments), "Island");
    EXPECT_EQ(summary(help), "Report a problem.");
    EXPECT_EQ(symbol(menuBar), "menubar.rectangle");
    EXPECT_EQ(group(focus), AppPageGroup::tools);
    std::vector<AppPage> scene;
    std::vector<AppPage> perDisplay;
    for (auto page : platform::allCases<AppPage>()) {
        if (editsScene(page))
            scene.push_back(page);
        if (editsPerDisplay(page))
            perDisplay.push_back(page);
    }
    // Pages are collected in enum order, so moving a case breaks these lists even if its answers
    // stay the same.
    EXPECT_EQ(scene, (std::vector { backdrop, effects, companion, widgets, cursor, menuBar, moments, dock, appearance, sounds }));
    EXPECT_EQ(perDisplay, (std::vector { backdrop, effects }));
}

TEST(AppPage, BringingForwardAndDockPresence)
{
    struct Case {
        bool isTerminated;
        bool isActive;
        std::optional<std::int32_t> frontmost;
        bool bring;
    };
    // The app is brought forward if it is running, not active, and not already frontmost. With 42
    // passed as its own process, a frontmost 7 or no frontmost app calls for it, while 42 does
    // not. Being terminated or active settles the matter whatever is in front.
    for (auto const& c : std::vector<Case> {
             { false, false, std::nullopt, true },
             { false, false, 7, true },
             { false, false, 42, false },
             { false, true, 7, false },
             { true, false, std::nullopt, false },
             { true, true, 7, false },
         }) {
        SCOPED_TRACE(testing::Message() << c.isTerminated << c.isActive << c.frontmost.value_or(-1));
        EXPECT_EQ(AppForward::needsBringing(c.isTerminated, c.isActive, c.frontmost, 42), c.bring);
    }
    // One of the two conditions is enough to show the app in the Dock; it stays out when neither
    // holds.
    EXPECT_TRUE(DockPresence::showsInDock(false, true));
    EXPECT_TRUE(DockPresence::showsInDock(true, false));
    EXPECT_FALSE(DockPresence::showsInDock(false, false));
}
