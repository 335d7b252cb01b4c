/*
 * Checks how menu bar preferences are turned into decisions, and when the strips drawn for the
 * displays must be rebuilt. The settings tests derive the auto-hide choice, whether the bar hides
 * on the desktop and what keeps the tint from showing. The rebuild tests compare two readings, the
 * one the strips were built from and the current one. If needed says no, carried merges them, so
 * that facts a display cannot report in full screen survive until it is back on the desktop. A
 * caller therefore has to keep the carried reading as the shown one for the next comparison.
 */
#include "TavraKit/MenuBarReading.hpp"
#include "TavraKit/MenuBarSettings.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using AutoHide = MenuBarSettings::AutoHide;

namespace {

// Apart from autoHide, the fields keep their defaults, so a case names just what it changes.
MenuBarSettings settings(AutoHide autoHide = AutoHide::never)
{
    MenuBarSettings s;
    s.autoHide = autoHide;
    return s;
}

// The change must take its argument by reference, as the lambdas below do with auto&; by value it
// would edit a copy and the case would test plain settings.
MenuBarSettings with(auto change)
{
    auto s = settings();
    change(s);
    return s;
}

}

TEST(MenuBarSettings, AutoHideFromPreferences)
{
    struct Case {
        std::optional<long long> option;
        bool hidesOnDesktop;
        std::optional<bool> visibleInFullScreen;
        AutoHide autoHide;
    };
    // An option from 0 to 3 decides alone: 0 gives always although both flags say the bar stays.
    // Any other number, like 7, 4 or -1, is treated as missing, and the two flags decide. An unset
    // visibleInFullScreen counts as false, so the bar hides in full screen.
    for (auto const& c : std::vector<Case> {
             { 0, false, true, AutoHide::always },
             { 1, false, true, AutoHide::onDesktopOnly },
             { 2, true, true, AutoHide::inFullScreenOnly },
             { 3, true, false, AutoHide::never },
             { 7, true, true, AutoHide::onDesktopOnly },
             { 4, false, true, AutoHide::never },
             { -1, true, std::nullopt, AutoHide::always },
             { std::nullopt, true, std::nullopt, AutoHide::always },
             { std::nullopt, false, std::nullopt, AutoHide::inFullScreenOnly },
             { std::nullopt, true, false, AutoHide::always },
             { std::nullopt, true, true, AutoHide::onDesktopOnly },
             { std::nullopt, false, false, AutoHide::inFullScreenOnly },
             { std::nullopt, false, true, AutoHide::never },
         }) {
        // -99 marks a missing option in the trace, since -1 is a case of its own.
        SCOPED_TRACE(testing::Message() << c.option.value_or(-99) << c.hidesOnDesktop << c.visibleInFullScreen.value_or(false));
        EXPECT_EQ(MenuBarSettings::autoHideFrom(c.option, c.hidesOnDesktop, c.visibleInFullScreen), c.autoHide);
    }
    EXPECT_EQ(platform::fromRawValue<AutoHide>("onDesktopOnly"), AutoHide::onDesktopOnly);
    // An unknown name gives no value, and the caller has to choose the fallback.
    EXPECT_EQ(platform::fromRawValue<AutoHide>("sometimes"), std::nullopt);
    EXPECT_EQ(title(AutoHide::inFullScreenOnly), "In full screen only");
    EXPECT_TRUE(hidesOnDesktop(AutoHide::onDesktopOnly));
    EXPECT_FALSE(hidesInFullScreen(AutoHide::onDesktopOnly));
    EXPECT_TRUE(hidesInFullScreen(AutoHide::inFullScreenOnly));
}

TEST(MenuBarSettings, HidingOnTheDesktop)
{
    struct Case {
        char const* name;
        MenuBarSettings settings;
        double reserved;
        bool mainFull;
        bool hides;
    };
    // With the main display in full screen the reserved height is not consulted: 0 points with
    // never still means not hiding, and 37 with onDesktopOnly means hiding. On the desktop the
    // preference key comes first, even against the height. Without it, up to 4 reserved points
    // count as a hidden bar and 4.5 do not.
    for (auto const& c : std::vector<Case> {
             { "full screen follows the choice", settings(AutoHide::never), 0, true, false },
             { "full screen, hides on desktop", settings(AutoHide::onDesktopOnly), 37, true, true },
             { "the preference wins", with([](auto& s) { s.desktopHidingKey = false; }), 0, false, false },
             { "the preference says hidden", with([](auto& s) { s.desktopHidingKey = true; }), 37, false, true },
             { "4 points reserved", settings(), 4, false, true },
             { "4.5 points reserved", settings(), 4.5, false, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.barHidesOnDesktop(c.reserved, c.mainFull), c.hides);
    }
}

TEST(MenuBarSettings, WhatBlocksTheTint)
{
    // Covers the blockers that are settings by name. Hiding has a sentence of its own and is
    // spelled out in its case.
    auto const canNot = [](char const* setting) { return std::string("Tint and effect can\u2019t show with ") + setting + " on. The trim still works."; };
    struct Case {
        char const* name;
        MenuBarSettings settings;
        bool hidesItself;
        char const* background;
        std::optional<std::string> blocker;
    };
    // Where several blockers hold, one is named: Increase Contrast goes before Reduce
    // Transparency, and a setting goes before the bar hiding itself. The background title ignores
    // hiding and depends on the settings alone.
    for (auto const& c : std::vector<Case> {
             { "nothing", settings(), false, "Transparent", std::nullopt },
             { "both accessibility settings", with([](auto& s) {
                  s.reducesTransparency = true;
                  s.increasesContrast = true;
              }),
                 false, "Solid", canNot("Increase Contrast") },
             { "reduce transparency", with([](auto& s) { s.reducesTransparency = true; }), true, "Solid", canNot("Reduce Transparency") },
             { "background while hiding", with([](auto& s) { s.showsBackground = true; }), true, "Shown", canNot("Show menu bar background") },
             { "hiding", settings(), true, "Transparent", "Tint and effect can\u2019t show while the menu bar hides itself. The trim still works." },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.behindBarBlocker(c.hidesItself), c.blocker);
        // Both answers must agree: the tint shows exactly when there is no blocker to explain.
        EXPECT_EQ(c.settings.showsBehindBar(c.hidesItself), !c.blocker);
        EXPECT_EQ(c.settings.backgroundTitle(), c.background);
    }
}

TEST(MenuBarRebuild, WhenStripsAreRebuilt)
{
    using R = MenuBarReading;
    auto const plain = settings();
    auto const solid = with([](auto& s) { s.reducesTransparency = true; });
    // One entry per display, in the same order as the heights and full screen flags passed to
    // make.
    std::vector<std::vector<double>> const strips { { 0, 1512, 37 }, { 0, 1920, 24 } };
    // The arguments are heights, full screen flags, whether the bar hides itself, settings and
    // strips; a sixth, optional one tells which displays were already seen in full screen. A
    // display in full screen is given height 0 here.
    auto const desk = R::make({ 37, 24 }, { false, false }, false, plain, strips);
    auto const secondFull = R::make({ 37, 0 }, { false, true }, false, plain, strips);
    auto const mainFull = R::make({ 0, 24 }, { true, false }, false, plain, strips);
    struct Case {
        char const* name;
        R shown;
        R now;
        bool needed;
    };
    // Heights may drift by half a point: 37 to 37.5 is left alone, 24 to 24.6 is not. A change in
    // the display count, the settings or the strips rebuilds. A flip of hiding counts on the
    // desktop but not while the main display is in full screen; with no displays at all it counts
    // as well.
    for (auto const& c : std::vector<Case> {
             { "nothing changed", desk, desk, false },
             { "a display added", desk, R::make({ 37, 24, 24 }, { false, false, false }, false, plain, { {}, {}, {} }), true },
             { "a display removed", desk, R::make({ 37 }, { false }, false, plain, { {} }), true },
             { "settings", desk, R::make({ 37, 24 }, { false, false }, false, solid, strips), true },
             { "strips", desk, R::make({ 37, 24 }, { false, false }, false, plain, { { 0, 1512, 37 }, { 0, 1920, 25 } }), true },
             { "first time in full screen", desk, secondFull, true },
             { "height within half a point", desk, R::make({ 37.5, 24 }, { false, false }, false, plain, strips), false },
             { "height 0.6 off", desk, R::make({ 37, 24.6 }, { false, false }, false, plain, strips), true },
             { "hiding flips on the desktop", desk, R::make({ 37, 24 }, { false, false }, true, plain, strips), true },
             { "hiding flips while main is full screen", R::make({ 0, 24 }, { true, false }, false, plain, strips, std::vector { true, false }),
                 R::make({ 0, 24 }, { true, false }, true, plain, strips), false },
             { "no displays", R::make({}, {}, false, plain, {}), R::make({}, {}, true, plain, {}), true },
             { "no displays, nothing flips", R::make({}, {}, false, plain, {}), R::make({}, {}, false, plain, {}), false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuBarRebuild::needed(c.shown, c.now), c.needed);
        // After a rebuild the current reading is taken over whole, with nothing left from the old
        // one.
        if (c.needed) {
            EXPECT_EQ(MenuBarRebuild::carried(c.shown, c.now), c.now);
        }
    }
    // A display that was in full screen in the shown reading already is not a first time, so the
    // same reading twice rebuilds nothing.
    EXPECT_FALSE(MenuBarRebuild::needed(mainFull, mainFull));
}

TEST(MenuBarRebuild, CarriesFullScreenFacts)
{
    using R = MenuBarReading;
    auto const plain = settings();
    std::vector<std::vector<double>> const strips { {}, {} };
    // Built with the second display in full screen and seen there.
    auto shown = R::make({ 37, 24 }, { false, false }, false, plain, strips);
    auto const entering = R::make({ 37, 0 }, { false, true }, false, plain, strips);
    // The steps below rest on this rebuild having happened, so the test stops here if it did not.
    ASSERT_TRUE(MenuBarRebuild::needed(shown, entering));
    shown = entering;
    // Still in full screen: no rebuild, and the fact is carried.
    auto const still = R::make({ 37, 0 }, { false, true }, false, plain, strips, std::vector { false, false });
    EXPECT_FALSE(MenuBarRebuild::needed(shown, still));
    auto carried = MenuBarRebuild::carried(shown, still);
    EXPECT_EQ(carried.fullScreenSeen, (std::vector { false, true }));
    // Built in full screen: no desktop height was ever known there.
    EXPECT_EQ(carried.keptDesktopHeights, (std::vector<std::optional<double>> { 37.0, std::nullopt }));
    // Leaving full screen with no kept height never rebuilds by height.
    EXPECT_FALSE(MenuBarRebuild::needed(carried, R::make({ 37, 30 }, { false, false }, false, plain, strips)));

    // Known desktop height 24, then full screen (seen), then back at 24.6: rebuild; at 24.5: not.
    auto desk = R::make({ 37, 24 }, { false, false }, false, plain, strips, std::vector { false, true });
    // Here the second display was already marked as seen in desk, so entering full screen does not
    // rebuild, unlike in the first part.
    auto const full = R::make({ 37, 0 }, { false, true }, false, plain, strips);
    ASSERT_FALSE(MenuBarRebuild::needed(desk, full));
    // The 0 reported in full screen must not replace the known 24. If it did, coming back at 24.5
    // would look like a jump of 24.5 points and rebuild for nothing.
    auto const kept = MenuBarRebuild::carried(desk, full);
    EXPECT_EQ(kept.keptDesktopHeights, (std::vector<std::optional<double>> { 37.0, 24.0 }));
    EXPECT_EQ(kept.desktopHeights(), (std::vector<std::optional<double>> { 37.0, 24.0 }));
    EXPECT_FALSE(MenuBarRebuild::needed(kept, R::make({ 37, 24.5 }, { false, false }, false, plain, strips)));
    EXPECT_TRUE(MenuBarRebuild::needed(kept, R::make({ 37, 24.6 }, { false, false }, false, plain, strips)));

    // The main display in full screen keeps the old hiding fact.
    auto const mainFull = R::make({ 0, 24 }, { true, false }, false, plain, strips);
    auto const flipped = R::make({ 0, 24 }, { true, false }, true, plain, strips);
    // The flip is held back, not taken over. If carried stored true, a later desktop reading with
    // true would match it, and the rebuild that the flip calls for would be lost.
    EXPECT_FALSE(MenuBarRebuild::carried(mainFull, flipped).hidesItself);
}
