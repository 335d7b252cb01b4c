/*
 * Checks how dock settings travel from stored JSON and the Mac Dock's preferences to the values
 * the dock uses. Reading is lenient: a value that does not fit becomes unset or a default instead
 * of failing the whole record. Resolving then combines the user's own settings with the Mac's,
 * fills the gaps and clamps to the allowed ranges. The last tests cover folder stacks, what
 * remains when the dock follows the Mac's, and reading tiles and settings from one preference
 * dictionary.
 */
#include "TavraKit/MacDockContents.hpp"
#include "TavraKit/MacDockTiles.hpp"
#include "TavraKit/TavrasDockSettings.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;
using MacDock = TavrasDockSettings::MacDock;

TEST(TavrasDockSettings, DecodingIsTolerantFieldByField)
{
    EXPECT_EQ(platform::decodeJson<TavrasDockSettings>("{}"), TavrasDockSettings::standard());
    // Each bad field falls back alone: an unknown glass becomes standard, while the top position
    // and the text icon size become unset. One unreadable stack entry drops the whole stacks map,
    // yet the valid magnification and stackStyle beside them survive.
    auto const odd = platform::decodeJson<TavrasDockSettings>(R"({"glass":"glossy","position":"top","iconSize":"48","magnification":true,"stacks":{"/a":{"sort":"size"}},"stackStyle":"grid"})");
    EXPECT_EQ(odd.glass, dock::Glass::standard);
    EXPECT_EQ(odd.position, std::nullopt);
    EXPECT_EQ(odd.iconSize, std::nullopt);
    EXPECT_EQ(odd.magnification, true);
    EXPECT_EQ(odd.stacks, std::nullopt);
    EXPECT_EQ(odd.stackStyle, dock::StackStyle::grid);
    // Leniency covers fields only; a top level that is not an object still throws.
    EXPECT_THROW(platform::decodeJson<TavrasDockSettings>("[]"), platform::DecodingError);

    struct Case {
        char const* json;
        double width;
    };
    // The outline word is turned into a width. Subtle counts as 1.0 only together with a colour,
    // bold gives 1.5, none wins over a colour, and an explicit outlineWidth wins over the word. A
    // number in place of the word gives 0.
    Case const cases[] = {
        { R"({"outline":"subtle","outlineColor":"#FF0000"})", 1.0 },
        { R"({"outline":"subtle"})", 0.0 },
        { R"({"outline":"bold"})", 1.5 },
        { R"({"outline":"none","outlineColor":"#FF0000"})", 0.0 },
        { R"({"outline":"bold","outlineWidth":2.5})", 2.5 },
        { R"({"outline":7})", 0.0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<TavrasDockSettings>(c.json).outlineWidth, c.width);
    }
    auto const bold = platform::decodeJson<TavrasDockSettings>(R"({"outline":"bold"})");
    // The word is not written back: bold is stored as its width of 1.5, and unset fields are left
    // out. The comparison is on exact text, so key order matters too.
    EXPECT_EQ(platform::encodeJson(bold), R"({"outlineWidth":1.5,"roundness":0.68,"glass":"standard"})");
}

TEST(TavrasDockSettings, ReadingTheMacDock)
{
    EXPECT_EQ(MacDock::fromPreferences({}), MacDock {});
    // Mixes odd but usable values with unusable ones. A size of 48.7 is cut to 48, not rounded to
    // 49, the number 0 counts as false, and suck reads as genie. The text yes is no boolean, so
    // launchanim stays unset.
    auto const mac = MacDock::fromPreferences({
        { "tilesize", 48.7 },
        { "magnification", true },
        { "orientation", "top" },
        { "show-recents", 0 },
        { "mineffect", "suck" },
        { "autohide-time-modifier", 1000.0 },
        { "autohide-delay", 1000.0 },
        { "launchanim", "yes" },
    });
    EXPECT_EQ(mac.iconSize, 48);
    EXPECT_EQ(mac.magnification, true);
    EXPECT_EQ(mac.position, std::nullopt);
    EXPECT_EQ(mac.showRecents, false);
    EXPECT_EQ(mac.minimizeEffect, dock::MinimizeEffect::genie);
    // The two 1000s are treated differently: the time modifier is discarded on reading, while the
    // delay is kept and only limited when resolved.
    EXPECT_EQ(mac.autohideTimeModifier, std::nullopt);
    EXPECT_EQ(mac.autohideDelay, 1000);
    EXPECT_EQ(mac.animateLaunch, std::nullopt);
    EXPECT_EQ(MacDock::fromPreferences({ { "mineffect", "scale" } }).minimizeEffect, dock::MinimizeEffect::scale);
}

TEST(TavrasDockSettings, ResolvingAgainstTheMacDock)
{
    TavrasDockSettings none;
    struct Case {
        char const* name;
        TavrasDockSettings own;
        MacDock mac;
        int iconSize;
        std::optional<int> magnifiedSize;
        int recentCount;
    };
    auto withSizes = [](int icon, std::optional<int> magnified, bool magnification) {
        TavrasDockSettings s;
        s.iconSize = icon;
        s.magnifiedSize = magnified;
        s.magnification = magnification;
        return s;
    };
    auto recents = [](std::optional<bool> show, std::optional<int> count) {
        TavrasDockSettings s;
        s.showRecents = show;
        s.recentCount = count;
        return s;
    };
    // Icon sizes clamp to 16 through 128. A magnified size of 90 is not above an icon of 100, so
    // it becomes 100 + 48 = 148, limited to 128. At 128 nothing larger is possible, so there is no
    // magnified size. Recent counts clamp to 1 through 10, but switching recents off gives 0
    // whatever the count.
    Case const cases[] = {
        { "the Mac's size and magnification", none, MacDock::fromPreferences({ { "tilesize", 48 }, { "magnification", true } }), 48, 128, 3 },
        { "largest icons leave no magnification", withSizes(128, std::nullopt, true), {}, 128, std::nullopt, 3 },
        { "magnified not above the icon grows by 48", withSizes(100, 90, true), {}, 100, 128, 3 },
        { "tiny icons clamp up", withSizes(8, std::nullopt, false), {}, 16, std::nullopt, 3 },
        { "huge icons clamp down", withSizes(300, std::nullopt, false), {}, 128, std::nullopt, 3 },
        { "recents off", recents(false, 5), {}, 64, std::nullopt, 0 },
        { "recent count 0", recents(true, 0), {}, 64, std::nullopt, 1 },
        { "recent count 25", recents(std::nullopt, 25), {}, 64, std::nullopt, 10 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const r = c.own.resolved(c.mac);
        EXPECT_EQ(r.iconSize, c.iconSize);
        EXPECT_EQ(r.magnifiedSize, c.magnifiedSize);
        EXPECT_EQ(r.recentCount, c.recentCount);
    }
    // The flag stays true even where the magnified size is empty, so the flag alone does not tell
    // whether icons grow.
    EXPECT_TRUE(withSizes(128, std::nullopt, true).resolved({}).magnification);
    // The discarded time modifier resolves to the default 1.0, and the delay of 1000 is limited to
    // 5.0.
    auto const hiddenByUs = none.resolved(MacDock::fromPreferences({ { "autohide-time-modifier", 1000 }, { "autohide-delay", 1000 } }));
    EXPECT_EQ(hiddenByUs.autohideTimeModifier, 1.0);
    EXPECT_EQ(hiddenByUs.autohideDelay, 5.0);
    auto const defaults = TavrasDockSettings::standard().resolved({});
    EXPECT_EQ(defaults.outlineWidth, 0);
    EXPECT_EQ(defaults.roundness, 0.68);
    EXPECT_EQ(defaults.position, DockPosition::bottom);
    EXPECT_TRUE(defaults.showIndicators);
    EXPECT_TRUE(defaults.animatesLaunch);
    // Own values out of range are clamped as well: a width of -1 gives 0 and a roundness of 3
    // gives 1.
    TavrasDockSettings negative;
    negative.outlineWidth = -1;
    negative.roundness = 3;
    EXPECT_EQ(negative.resolved({}).outlineWidth, 0);
    EXPECT_EQ(negative.resolved({}).roundness, 1);
}

TEST(TavrasDockSettings, StacksAndFollowingTheMacDock)
{
    TavrasDockSettings settings;
    settings.stackStyle = dock::StackStyle::list;
    // The user's own list style reaches the folder only when the flag is true; otherwise the view
    // stays automatic. The third argument supplies options by folder path, here the sort.
    EXPECT_EQ(settings.stackOptions("/Users/me/Downloads", true, {}).view, dock::StackStyle::list);
    EXPECT_EQ(settings.stackOptions("/Users/me/Documents", false, {}).view, dock::StackStyle::automatic);
    EXPECT_EQ(settings.stackOptions("/Users/me/Documents", false, { { "/Users/me/Documents", { {}, DockStackOptions::Sort::kind, {} } } }).sort, DockStackOptions::Sort::kind);

    auto full = platform::decodeJson<TavrasDockSettings>(R"({"iconSize":48,"magnification":true,"magnifiedSize":90,"position":"left","autohide":true,
        "showIndicators":false,"showRecents":false,"recentCount":4,"minimizeIntoApp":true,"animateLaunch":false,"showOnlyOpenApps":true,
        "autohideDelay":1,"autohideTimeModifier":2,"windowPreviews":true,"stackStyle":"fan","stacks":{"/a":{}},"outlineWidth":2,
        "outlineColor":"#112233","roundness":0.5,"glass":"frosted"})");
    // Compares values, not text, so a field lost in encoding would make the second decode differ.
    EXPECT_EQ(platform::decodeJson<TavrasDockSettings>(platform::encodeJson(full)), full);
    // Following the Mac Dock clears the rest, including the stack style and the stacks; just the
    // fields set here remain. The colour was given without alpha and reads as opaque, 255.
    TavrasDockSettings kept;
    kept.windowPreviews = true;
    kept.outlineWidth = 2;
    kept.outlineColor = RGBAColor { 0x11, 0x22, 0x33, 255 };
    kept.roundness = 0.5;
    kept.glass = dock::Glass::frosted;
    EXPECT_EQ(full.followingMacDock(), kept);
}

TEST(MacDockContents, ReadInOneGo)
{
    auto const empty = MacDockContents::fromPreferences({});
    EXPECT_EQ(empty, MacDockContents {});
    // Both tiles name the same app, the second without an identifier and with a trailing slash.
    // They must merge into one entry that keeps the first tile's identifier.
    PropertyList::Array const apps { MacDockTiles::appTile({ "com.example.a", "/Applications/A.app" }), MacDockTiles::appTile({ std::nullopt, "/Applications/A.app/" }) };
    PropertyList::Array const others { MacDockTiles::folderTile("/Users/me/Downloads"), MacDockTiles::linkTile("https://example.com") };
    // The numbers in recent-apps are not tiles, so they are skipped and recents ends up empty
    // without harming the other keys.
    auto const contents = MacDockContents::fromPreferences({
        { "persistent-apps", apps },
        { "persistent-others", others },
        { "recent-apps", PropertyList::Array { 1, 2 } },
        { "tilesize", 40 },
    });
    EXPECT_EQ(contents.apps, (std::vector<TavrasDockApp> { TavrasDockApp { "com.example.a", "/Applications/A.app" } }));
    EXPECT_EQ(contents.folders, std::vector<std::string> { "/Users/me/Downloads" });
    EXPECT_EQ(contents.links, std::vector<std::string> { "https://example.com" });
    // Only the folder gets a stack entry; the link does not.
    EXPECT_EQ(contents.stacks.size(), 1u);
    EXPECT_TRUE(contents.recents.empty());
    EXPECT_EQ(contents.settings.iconSize, 40);
    // The outline of 0 and the roundness of 0.68 match what the standard settings resolve to.
    EXPECT_EQ(MacDockLook::current(), (MacDockLook { dock::Glass::standard, 0, 0.68 }));
}
