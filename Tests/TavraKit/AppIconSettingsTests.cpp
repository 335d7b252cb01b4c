/*
 * Checks the stored settings for app, Trash and folder icons, from JSON through to what gets
 * drawn. Decoding accepts the current form and older ones, and encoding writes the current form. A
 * choice plus a custom style is then reduced to a style, and that to a look whose key tells
 * whether anything differs from the apps' own icons. Targets for the whole Mac build on that look
 * and add a reason when the own icons are to be shown.
 */
#include "TavraKit/AppIconSettings.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/AppIconTarget.hpp"
#include "TavraKit/IconsAcrossMacWording.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Base = IconStyle::Base;
using Choice = IconStyleChoice;

namespace {

AppIconSettings read(std::string_view json, std::string_view activeLookID = "")
{
    auto const value = platform::parseJson(json);
    return AppIconSettings::decode(platform::Decoder(value), activeLookID);
}

// Same as what the older theme "tinted" must decode to, so the table can compare against it.
IconStyle const tinted = IconStyle::make(Base::original, IconStyle::defaultTint, 1);
// Its values match no preset, so it stays recognisable as a custom style wherever it appears.
IconStyle const warm = IconStyle::make(Base::dark, { 200, 100, 0 }, 0.5, 0.2, 1.3, 0.1);

}

// The forms are tried in a fixed order. If "selected" or "custom" is present, even as null or with
// an unreadable value, the current form applies. Otherwise a readable "style" wins, then the theme
// stored for the active look, then the general "theme", and finally the defaults. Reordering these
// steps would change what people with older settings see.
TEST(AppIconSettings, ReadsEveryStoredForm)
{
    // Encoded by the code itself, so the rows do not depend on how numbers are spelled in JSON.
    std::string const warmJson = platform::encodeJson(warm);
    struct Case {
        char const* name;
        std::string json;
        std::string activeLookID;
        AppIconSettings expected;
    };
    // Bad values fall back one at a time: a numeric "selected" still leaves a readable "custom" in
    // use. The map of themes is the exception, as one wrong entry makes the whole map count as
    // empty. The Trash follows the apps once the current form is recognised without a usable Trash
    // choice, while the older forms leave it at its default. An older style that equals a preset
    // selects that preset, so a bare "dark" base does not become a custom style.
    for (auto const& c : std::vector<Case> {
             { "empty object: the Trash keeps its own", "{}", "", {} },
             { "not an object", "[1,2]", "", {} },
             { "a number", "3", "", {} },
             { "null", "null", "", {} },
             { "only selected: the Trash follows the apps", R"({"selected":"original"})", "", { .trash = TrashIconChoice::likeApps } },
             { "custom present as null", R"({"custom":null})", "", { .trash = TrashIconChoice::likeApps } },
             { "selected a number, custom readable", R"({"selected":5,"custom":)" + warmJson + "}", "", { .custom = warm, .trash = TrashIconChoice::likeApps } },
             { "unknown names and wrong forms fall back", R"({"selected":"sparkly","custom":[],"trash":"gone","trashCustom":7,"folderChoice":true,"folderCustom":"x"})", "",
                 { .trash = TrashIconChoice::likeApps } },
             { "current form whole",
                 R"({"selected":"custom","custom":)" + warmJson + R"(,"trash":"pixelBin","trashCustom":)" + warmJson + R"(,"folderChoice":"neon","folderCustom":)" + warmJson + "}", "",
                 { Choice::custom, warm, TrashIconChoice::pixelBin, warm, Choice::neon, warm } },
             { "older style", R"({"style":)" + warmJson + "}", "", { .selected = Choice::custom, .custom = warm } },
             { "older style wins over theme", R"({"style":{"base":"dark"},"theme":"pixel"})", "", { .selected = Choice::dark } },
             { "older style unreadable falls to theme", R"({"style":4,"theme":"pixel"})", "", { .selected = Choice::pixel } },
             { "theme seeThrough is glass", R"({"theme":"seeThrough"})", "", { .selected = Choice::glass } },
             { "theme dark", R"({"theme":"dark"})", "", { .selected = Choice::dark } },
             { "theme monochrome is mono", R"({"theme":"monochrome"})", "", { .selected = Choice::mono } },
             { "theme pixel", R"({"theme":"pixel"})", "", { .selected = Choice::pixel } },
             { "theme original", R"({"theme":"original"})", "", {} },
             { "theme tinted matches no preset", R"({"theme":"tinted"})", "", { .selected = Choice::custom, .custom = tinted } },
             { "unknown theme", R"({"theme":"sepia"})", "", {} },
             { "theme of the wrong type", R"({"theme":3})", "", {} },
             { "active look's entry wins", R"({"sceneThemes":{"look-1":"dark","look-2":"pixel"},"theme":"monochrome"})", "look-1", { .selected = Choice::dark } },
             { "active look's entry names no theme", R"({"sceneThemes":{"look-1":"sepia"},"theme":"monochrome"})", "look-1", { .selected = Choice::mono } },
             { "no entry for the active look", R"({"sceneThemes":{"look-2":"pixel"},"theme":"monochrome"})", "look-1", { .selected = Choice::mono } },
             { "unreadable map is empty", R"({"sceneThemes":{"look-1":4},"theme":"dark"})", "look-1", { .selected = Choice::dark } },
             { "only sceneThemes, empty id", R"({"sceneThemes":{"look-1":"dark"}})", "", {} },
             { "sceneThemes under the empty id", R"({"sceneThemes":{"":"pixel"}})", "", { .selected = Choice::pixel } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.json, c.activeLookID), c.expected);
    }
}

TEST(AppIconSettings, WritesTheSixKeysInOrderAndReadsThemBack)
{
    AppIconSettings const settings { Choice::custom, warm, TrashIconChoice::minimal, tinted, Choice::glass, IconStyle::original };
    auto const json = platform::encodeJson(settings);
    // The 32 characters reach just into the custom style, which shows that it is written as an
    // object and comes straight after the choice.
    EXPECT_EQ(json.substr(0, 32), R"({"selected":"custom","custom":{")");
    auto const value = platform::parseJson(json);
    std::vector<std::string> keys;
    for (auto const& [key, _] : platform::Decoder(value).members())
        keys.push_back(key);
    // Compares a list rather than a set, so the order of the keys matters here as well as their
    // presence.
    EXPECT_EQ(keys, (std::vector<std::string> { "selected", "custom", "trash", "trashCustom", "folderChoice", "folderCustom" }));
    EXPECT_EQ(read(json), settings);
    // An older form is written back in the current one.
    EXPECT_EQ(platform::encodeJson(read(R"({"theme":"dark"})")).find("theme"), std::string::npos);
}

// Presets are matched by how a style draws, not field by field. A tint of strength 0 changes
// nothing, and frost ignores its tint, so both land on a preset. The unused tint is then dropped:
// the expected settings hold no custom style.
TEST(AppIconSettings, MigratingFindsTheFirstPresetOfTheSameKey)
{
    struct Case {
        char const* name;
        IconStyle style;
        AppIconSettings expected;
    };
    for (auto const& c : std::vector<Case> {
             { "default", IconStyle::original, {} },
             { "tinted default at strength 0 keys as own", IconStyle::make(Base::original, { 1, 2, 3 }), {} },
             { "frost with a tint draws as frost", IconStyle::make(Base::frost, { 1, 2, 3 }, 0.5), { .selected = Choice::frost } },
             { "midnight", *preset(Choice::midnight), { .selected = Choice::midnight } },
             { "no preset", warm, { .selected = Choice::custom, .custom = warm } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppIconSettings::migrating(c.style), c.expected);
    }
}

TEST(AppIconSettings, StylesAndLooks)
{
    // Frost takes none of the extra values, so the style comes back with just its base. Two frost
    // styles with different tints therefore share one look.
    AppIconSettings const frostCustom { .selected = Choice::custom, .custom = IconStyle::make(Base::frost, { 9, 9, 9 }, 0.7, 0.3) };
    EXPECT_EQ(frostCustom.style(), IconStyle { .base = Base::frost });
    EXPECT_EQ(frostCustom.look(), AppIconLook::styled(IconStyle { .base = Base::frost }));
    // A custom style is kept while a preset is selected, but has no effect until "custom" is
    // chosen. Apps and folders choose separately: here the apps draw dark and the folders use the
    // warm style.
    AppIconSettings const presetIgnoresCustom { .selected = Choice::dark, .custom = warm, .folderChoice = Choice::custom, .folderCustom = warm };
    EXPECT_EQ(presetIgnoresCustom.style(), IconStyle { .base = Base::dark });
    EXPECT_EQ(presetIgnoresCustom.folderStyle(), warm);
    AppIconSettings const customLikeDefault { .selected = Choice::custom, .custom = IconStyle::make(Base::original, { 1, 2, 3 }) };
    EXPECT_EQ(customLikeDefault.look(), AppIconLook::own());
    // The settings differ, but the comparison goes by what is drawn, so choosing a custom style
    // that looks like the default needs no redrawing.
    EXPECT_TRUE(customLikeDefault.drawsAppsLike(AppIconSettings {}));
    EXPECT_FALSE(frostCustom.drawsAppsLike(AppIconSettings {}));
    EXPECT_EQ(AppIconLook::own().key(), "own");
    // A styled look with the original style shares its key with the apps' own icons. Cache names
    // hash this key, so both lead to the same file name.
    EXPECT_EQ(AppIconLook::styled(IconStyle::original).key(), "own");
    EXPECT_EQ(AppIconLook::styled(warm).key(), warm.key());
}

TEST(AppIconSettings, TargetOfTheMacsIcons)
{
    using R = AppIconRestoreReason;
    AppIconSettings const pixel { .selected = Choice::pixel };
    // The custom style is left at its default, which draws as the original.
    AppIconSettings const customLikeDefault { .selected = Choice::custom };
    struct Case {
        char const* name;
        AppIconSettings settings;
        bool sceneOn;
        bool acrossMac;
        AppIconTarget expected;
    };
    // The rows follow the order of the checks, and the first that applies gives the reason. In the
    // first row the scene is off too, yet the option being off is reported. A styled look carries
    // no reason, since nothing is being restored.
    for (auto const& c : std::vector<Case> {
             { "option off beats everything", pixel, false, false, { AppIconLook::own(), R::dockOnly } },
             { "scene paused", pixel, false, true, { AppIconLook::own(), R::scenePaused } },
             { "default chosen", {}, true, true, { AppIconLook::own(), R::originalChosen } },
             { "custom like default", customLikeDefault, true, true, { AppIconLook::own(), R::customDrawsOriginal } },
             { "styled", pixel, true, true, { AppIconLook::styled(IconStyle { .base = Base::pixel }), std::nullopt } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppIconTarget::of(c.settings, c.sceneOn, c.acrossMac), c.expected);
    }
    // The raw values are readable sentences and also serve to look a reason up, so rewording one
    // changes what the lookup accepts.
    EXPECT_EQ(platform::rawValue(R::dockOnly), "styled icons are kept to the Tavras Dock");
    EXPECT_EQ(platform::fromRawValue<R>("Tavras is quitting"), R::quitting);
}

// Equal settings pass because nothing has changed. Otherwise each changed choice must arrive at
// its default, and the custom style must stay as it was. In the last row the custom style returns
// to its default as well, and that alone makes the answer no.
TEST(AppIconSettings, OnlyGoingBackToDefault)
{
    AppIconSettings const pixel { .selected = Choice::pixel, .trash = TrashIconChoice::pixelBin, .folderChoice = Choice::neon };
    struct Case {
        char const* name;
        AppIconSettings from;
        AppIconSettings to;
        bool expected;
    };
    for (auto const& c : std::vector<Case> {
             { "equal", pixel, pixel, true },
             { "apps back to default", { .selected = Choice::pixel }, {}, true },
             { "all three back", pixel, {}, true },
             { "away from default", {}, { .selected = Choice::pixel }, false },
             { "custom style changed", { .selected = Choice::custom, .custom = warm }, { .selected = Choice::custom, .custom = tinted }, false },
             { "back but custom changed too", { .selected = Choice::pixel, .custom = warm }, {}, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.from.onlyGoesBackToDefault(c.to), c.expected);
    }
}

TEST(AppIconSettings, AppPaths)
{
    struct Case {
        char const* path;
        bool expected;
    };
    // A path must be absolute, end in lower-case ".app" and have no component that is exactly
    // "..". Dots inside a name are fine, so "x..y.app" and "..app" pass. A trailing slash fails
    // because the text no longer ends in ".app".
    for (auto const& c : std::vector<Case> {
             { "/Applications/Mail.app", true },
             { "//Applications//x..y.app", true },
             { "/Apps/..app", true },
             { "Applications/Mail.app", false },
             { "/Applications/Mail.APP", false },
             { "/Applications/../Mail.app", false },
             { "/../Mail.app", false },
             { "/Applications/Mail.app/", false },
             { "", false },
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AppIconSettings::isAppPath(c.path), c.expected);
    }
}

TEST(AppIconSettings, WordingOfTheOption)
{
    EXPECT_EQ(IconsAcrossMacWording::title, "Styled icons everywhere on this Mac");
    // Compares just the opening words, which leaves the rest of the text free to change.
    EXPECT_TRUE(IconsAcrossMacWording::detail(true).starts_with("Finder, Launchpad"));
    EXPECT_TRUE(IconsAcrossMacWording::detail(false).starts_with("Off: "));
}
