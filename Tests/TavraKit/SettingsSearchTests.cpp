/*
 * Checks the list of searchable settings, the rule for which anchor a result leads to, and the
 * search over that list. A query is split into folded words, entries are scored, and hits come
 * back grouped by page under one limit. The helpers strip groups down to titles and scores so that
 * whole results can be compared in order. Exact scores are pinned, so a change in weighting or in
 * catalogue wording shows here.
 */
#include "TavraKit/SettingsCatalog.hpp"
#include "TavraKit/SettingsIndex.hpp"
#include "TavraKit/SettingsSwitcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;

namespace {

// Page and titles with scores, group by group.
using Groups = std::vector<std::pair<AppPage, std::vector<std::pair<std::string, int>>>>;

Groups shape(std::vector<SearchGroup> const& groups)
{
    Groups result;
    for (auto const& group : groups) {
        std::vector<std::pair<std::string, int>> hits;
        for (auto const& hit : group.hits)
            hits.emplace_back(hit.entry.title, hit.score);
        result.emplace_back(group.page, hits);
    }
    return result;
}

// Gives the score of the first hit with this title, or 0 when there is none. The limit of 200 is
// above the catalogue's 145 entries, so low-ranked hits are not cut off.
int scoreOf(std::string_view query, std::string_view title)
{
    for (auto const& group : SettingsIndex::shared().search(query, 200)) {
        for (auto const& hit : group.hits) {
            if (hit.entry.title == title)
                return hit.score;
        }
    }
    return 0;
}

}

TEST(SettingsCatalog, EntriesPageByPage)
{
    auto const& all = SettingsCatalog::entries();
    ASSERT_EQ(all.size(), 145u);
    EXPECT_EQ(all.front(), (SearchEntry { AppPage::scenes, "Scenes", std::nullopt, std::nullopt, "looks tavras themes gallery wallpapers presets", std::nullopt }));
    EXPECT_EQ(all[1].title, "New scene");
    EXPECT_EQ(all.back().title, "Changelog");
    for (auto const& entry : all) {
        SCOPED_TRACE(entry.title);
        if (entry.anchor) {
            // An anchor starts with its page's raw value and a dot, so an entry moved to another
            // page needs a new anchor.
            EXPECT_TRUE(entry.anchor->starts_with(std::string(platform::rawValue(entry.page)) + "."));
        }
        EXPECT_EQ(entry.keywords.find("  "), std::string::npos);
    }
    // An empty capability set drops the one entry that depends on Focus status, hence 144; calling
    // without an argument equals passing that capability.
    auto const without = SettingsCatalog::entries({});
    EXPECT_EQ(without.size(), 144u);
    EXPECT_TRUE(std::ranges::none_of(without, [](auto const& e) { return e.title == "Quiet during Focus"; }));
    EXPECT_EQ(SettingsCatalog::entries({ SettingsCapability::focusStatus }), all);
    EXPECT_EQ(title(SearchEntry::Scope::allScenes), "All scenes");
}

TEST(SettingsCatalog, SwitcherLeadsToTheSwitchWhileItsSideIsHidden)
{
    using enum SettingsSwitcher;
    // The switch's own anchor is not held by a switch, and neither is an anchor on a page without
    // one, so both give nothing.
    EXPECT_EQ(SettingsSwitchers::holding("backdrop.choice"), std::nullopt);
    EXPECT_EQ(SettingsSwitchers::holding("appearance.trash"), appearance);
    EXPECT_EQ(SettingsSwitchers::holding("dock.glass"), std::nullopt);

    struct Case {
        char const* anchor;
        bool iconsAcrossMac;
        bool shown;
        char const* expected;
    };
    // A hidden side wins over everything and leads to the page's choice anchor. When the side is
    // shown but icons are not used across the Mac, appearance.folders leads to appearance.onMac
    // instead. An anchor no switch holds comes back unchanged whatever the flags say.
    for (auto const& c : std::vector<Case> {
             { "menuBar.notch", true, false, "menuBar.choice" },
             { "menuBar.notch", true, true, "menuBar.notch" },
             { "appearance.folders", false, false, "appearance.choice" },
             { "appearance.folders", false, true, "appearance.onMac" },
             { "appearance.folders", true, true, "appearance.folders" },
             { "dock.glass", false, false, "dock.glass" },
             { "backdrop.source", false, false, "backdrop.choice" },
         }) {
        SCOPED_TRACE(c.anchor);
        EXPECT_EQ(SettingsSwitchers::shownAnchor(c.anchor, c.iconsAcrossMac, [&](SettingsSwitcher) { return c.shown; }), c.expected);
    }
}

TEST(SettingsSearch, GroupsAndScores)
{
    // The scores fit 100 for a matched title word, plus 60 when the query is the whole title or 25
    // when the title starts with it. Seven hits here and one under widgets fill the limit of 8,
    // which counts across groups.
    Groups const dock { { AppPage::dock,
                            { { "Dock", 160 }, { "Dock decoration", 125 }, { "Dock size, position and hiding", 125 }, { "Default or Tavras Dock", 100 },
                                { "Bring back the macOS Dock", 100 }, { "Tavras Dock glass", 100 }, { "Tavras Dock outline", 100 } } },
        { AppPage::widgets, { { "Put a widget in the Dock", 100 } } } };
    auto const& index = SettingsIndex::shared();
    for (auto const* query : { "dock", "DÓCK", "a dock" }) {
        SCOPED_TRACE(query);
        EXPECT_EQ(shape(index.search(query, 8)), dock);
    }
    // Two matched words add up: 200 + 60, 200 + 25, then 200 twice. Lid animation also matches, at
    // 140, but falls outside the limit of 4.
    EXPECT_EQ(shape(index.search("Screen Saver", 4)),
        (Groups { { AppPage::screenSaver,
            { { "Screen Saver", 260 }, { "Screen saver scene", 225 }, { "Default or Tavras screen saver", 200 }, { "Open Screen Saver Settings", 200 } } } }));

    struct Case {
        char const* query;
        char const* title;
        int score;
    };
    // Misspellings one edit away still match, at far lower scores. A lone letter is searched when
    // it is the whole query, though "a dock" above ranks just like "dock".
    for (auto const& c : std::vector<Case> {
             { "screen saver", "Lid animation", 140 },
             { "magnifcation", "Dock size, position and hiding", 36 },
             { "dokc", "Dock", 45 },
             { "4k", "4K photos", 125 },
             { "color", "Accent colour", 100 },
             { "win+v", "Clipboard", 80 },
             { "win+v", "Window previews", 100 },
             { "a", "Add widgets", 95 },
         }) {
        SCOPED_TRACE(std::string(c.query) + " / " + c.title);
        EXPECT_EQ(scoreOf(c.query, c.title), c.score);
    }
    // A word that matches nothing empties the result, even beside one that has hits.
    for (auto const* query : { "", "!!!", "dock zzzz" })
        EXPECT_TRUE(index.search(query, 8).empty()) << query;
    EXPECT_TRUE(index.search("dock", 0).empty());
}

TEST(SettingsSearch, WordsAndEditDistance)
{
    // Accents and case are folded, and plus signs and apostrophes split words. With false, single
    // letters such as v, s and x are dropped but the digit 4 stays; with true the s is kept.
    EXPECT_EQ(SettingsIndex::words("Écran win+v what's 4 x", false), (std::vector<std::string> { "ecran", "win", "what", "4" }));
    EXPECT_EQ(SettingsIndex::words("what's", true), (std::vector<std::string> { "what", "s" }));
    struct Case {
        char const* a;
        char const* b;
        int expected;
    };
    // Swapping two neighbours counts as one edit. An empty string against "abc" gives 2, not 3, so
    // a 2 can stand for a larger distance. The é counts as one character, not as its UTF-8 bytes.
    for (auto const& c : std::vector<Case> { { "abc", "abcde", 2 }, { "", "a", 1 }, { "", "abc", 2 }, { "dokc", "dock", 1 }, { "café", "cafe", 1 },
             { "ab", "ba", 1 }, { "abcd", "abcd", 0 } }) {
        EXPECT_EQ(SettingsIndex::editDistance(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
}
