/*
 * Checks how MomentSettings are read from JSON, written back, and turned into answers about what
 * is active. Reading is lenient for each key by itself, while writing gives one fixed text that
 * reads back as equal settings. The last test follows the island's main switch through the queries
 * that depend on it and those that don't.
 */
#include "TavraKit/Moments/MomentSettings.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using enum MomentKind;

namespace {

// Starts from the default settings and applies one change, so a case names just what differs from
// the defaults.
MomentSettings with(auto change)
{
    MomentSettings settings;
    change(settings);
    return settings;
}

}

TEST(MomentSettings, ReadsKeyByKeyTolerantly)
{
    struct Case {
        char const* name;
        char const* json;
        // What reading must give. Keys that are absent or unusable keep their defaults, so {}
        // stands for untouched settings.
        MomentSettings settings;
    };
    // A bad value costs its own key and leaves its neighbours alone. Within the list of kinds, an
    // unknown text is dropped and a repeated one counts once, but an element that is not a text,
    // such as the 3, discards the whole list.
    for (auto const& c : std::vector<Case> {
             { "empty object", "{}", {} },
             { "nulls", R"({"isEnabled":null,"hiddenKinds":null,"islandStyle":null})", {} },
             { "all written",
                 R"({"isEnabled":false,"hiddenKinds":["disk"],"dropsEnabled":false,"musicControls":false,"quietDuringFocus":false,"islandStyle":"wide"})",
                 { false, { disk }, false, false, false, IslandStyle::wide } },
             { "unknown and duplicate kinds", R"({"hiddenKinds":["music","weather","music"]})", with([](auto& s) { s.hiddenKinds = { music }; }) },
             { "a text in place of a flag", R"({"isEnabled":"no","dropsEnabled":false})", with([](auto& s) { s.dropsEnabled = false; }) },
             { "numbers are no flags", R"({"musicControls":0,"quietDuringFocus":false})", with([](auto& s) { s.quietDuringFocus = false; }) },
             { "kinds not a list", R"({"hiddenKinds":"music","musicControls":false})", with([](auto& s) { s.musicControls = false; }) },
             { "a list holding a number", R"({"hiddenKinds":["music",3]})", {} },
             { "kind texts are exact", R"({"hiddenKinds":["Music","menuBar"]})", with([](auto& s) { s.hiddenKinds = { menuBar }; }) },
             { "unknown style", R"({"islandStyle":"huge","isEnabled":false})", with([](auto& s) { s.isEnabled = false; }) },
             { "style not a text", R"({"islandStyle":1})", {} },
             { "unknown keys", R"({"colour":"#FFF","hiddenKinds":["drop"]})", with([](auto& s) { s.hiddenKinds = { drop }; }) },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::decodeJson<MomentSettings>(c.json), c.settings);
    }
    // The leniency ends at the outermost value: anything read here must be an object, and a list
    // throws.
    EXPECT_THROW(platform::decodeJson<MomentSettings>("[]"), platform::DecodingError);
}

TEST(MomentSettings, WritesSortedKindsAndReadsBack)
{
    auto const settings = with([](auto& s) {
        s.hiddenKinds = { disk, battery, menuBar };
        s.islandStyle = IslandStyle::wide;
        s.musicControls = false;
    });
    auto const text = platform::encodeJson(settings);
    // Pins the text to the letter: the order of the keys, defaults written out too, and the kinds
    // sorted although they were given as disk, battery, menuBar.
    EXPECT_EQ(text,
        R"({"isEnabled":true,"hiddenKinds":["battery","disk","menuBar"],"dropsEnabled":true,"musicControls":false,"quietDuringFocus":true,"islandStyle":"wide"})");
    EXPECT_EQ(platform::decodeJson<MomentSettings>(text), settings);
}

TEST(MomentSettings, WhatTheIslandSwitchGoverns)
{
    // Hiding the music kind stops its moments but leaves the music controls active, as the two are
    // separate settings.
    auto const on = with([](auto& s) { s.hiddenKinds = { music }; });
    EXPECT_TRUE(on.shows(focus));
    EXPECT_FALSE(on.shows(music));
    EXPECT_TRUE(on.musicControlsActive());
    for (auto option : allMomentOptions) {
        EXPECT_TRUE(on.applies(option));
        EXPECT_EQ(on.inactiveReason(option), std::nullopt);
    }

    auto const off = with([](auto& s) {
        s.isEnabled = false;
        s.dropsEnabled = false;
    });
    // With the island off, moments and music controls stop although their own settings were left
    // at the defaults.
    EXPECT_FALSE(off.shows(focus));
    EXPECT_FALSE(off.showsOwnCards());
    EXPECT_FALSE(off.musicControlsActive());
    EXPECT_FALSE(off.dropsActive());
    // Drops don't depend on the island: they end in the case above because dropsEnabled is false,
    // and here, with just the island off, they stay active.
    EXPECT_TRUE(with([](auto& s) { s.isEnabled = false; }).dropsActive());
    EXPECT_TRUE(off.applies(MomentOption::drops));
    EXPECT_EQ(off.inactiveReason(MomentOption::drops), std::nullopt);
    // These three options depend on the island and give the reason to show beside them while it is
    // off.
    for (auto option : { MomentOption::kinds, MomentOption::quietDuringFocus, MomentOption::musicControls }) {
        EXPECT_FALSE(off.applies(option));
        EXPECT_EQ(off.inactiveReason(option), "Turn on Show the Island first.");
    }
    EXPECT_EQ(title(IslandStyle::wide), "Wide");
    EXPECT_EQ(detail(IslandStyle::compact), "Stays inside the notch. Point at it to open.");
}
