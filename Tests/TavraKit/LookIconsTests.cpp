/*
 * Checks how app, folder and Trash icon choices are stored in a look and moved between looks and
 * settings. A look holds each of the three as an optional part, and an absent part stands for the
 * default. `ofScene` turns a look into complete settings, while `settingIcons` and `keepingIcons`
 * go the other way with different rules about parts already there. The migration builds on the
 * same parts to fold personal icon settings into the active look and the person's other looks.
 */
#include "TavraKit/AppIconSettings.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/LookSwitch.hpp"
#include "TavraKit/PersonalIconsMigration.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Base = IconStyle::Base;
using Choice = IconStyleChoice;

namespace {

// Two styles that differ from the original and from each other, so a test can see which one ended
// up in which part.
IconStyle const tinted = IconStyle::make(Base::original, { 200, 40, 90 }, 0.5);
IconStyle const warm = IconStyle::make(Base::dark, { 200, 100, 0 }, 0.5, 0.2, 1.3, 0.1);

Look look(std::string id, std::string name = "Dusk")
{
    Look l;
    l.id = std::move(id);
    l.name = std::move(name);
    return l;
}

// Takes the look by value and returns the changed copy, so a shared base stays as it was for the
// next case.
template<class Change>
Look with(Look l, Change change)
{
    change(l);
    return l;
}

}

TEST(LookIcons, SettingsOfALook)
{
    // No look at all gives the same settings as a look without icon parts.
    EXPECT_EQ(AppIconSettings::ofScene(nullptr), AppIconSettings {});
    auto const plain = look("own.1");
    EXPECT_EQ(AppIconSettings::ofScene(&plain), AppIconSettings {});
    auto const dressed = with(look("own.1"), [](Look& l) {
        l.iconStyle = SceneIconStyle { Choice::custom, warm };
        l.folderStyle = SceneIconStyle { Choice::neon, tinted };
        l.trashLook = SceneTrashStyle { TrashIconChoice::pixelBin, warm };
    });
    // The order is app choice and style, Trash choice and style, then folder choice and style;
    // warm and tinted show that folders do not take the app style.
    EXPECT_EQ(AppIconSettings::ofScene(&dressed), (AppIconSettings { Choice::custom, warm, TrashIconChoice::pixelBin, warm, Choice::neon, tinted }));
}

TEST(LookIcons, PlainIcons)
{
    struct Case {
        char const* name;
        Look look;
        bool plain;
    };
    auto const base = look("own.1");
    // What counts is the visible effect, not whether a part is present. A custom style that
    // changes nothing is plain, and so is a stored style that the choice does not use, as with the
    // original preset holding warm. Folders and the Trash count as well as apps.
    for (auto const& c : std::vector<Case> {
             { "no parts", base, true },
             { "custom like default, Trash like apps", with(base, [](Look& l) { l.iconStyle = SceneIconStyle { Choice::custom, IconStyle::make(Base::original, { 1, 2, 3 }) }; l.trashLook = SceneTrashStyle { TrashIconChoice::likeApps, {} }; }), true },
             { "Trash pixel bin", with(base, [](Look& l) { l.trashLook = SceneTrashStyle { TrashIconChoice::pixelBin, {} }; }), false },
             { "Trash own", with(base, [](Look& l) { l.trashLook = SceneTrashStyle { TrashIconChoice::own, warm }; }), true },
             { "app preset", with(base, [](Look& l) { l.iconStyle = SceneIconStyle { Choice::pixel, {} }; }), false },
             { "original preset with a custom style", with(base, [](Look& l) { l.iconStyle = SceneIconStyle { Choice::original, warm }; }), true },
             { "folder custom styled", with(base, [](Look& l) { l.folderStyle = SceneIconStyle { Choice::custom, tinted }; }), false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.look.iconsArePlain(), c.plain);
    }
}

TEST(LookIcons, ChoosingFolderIcons)
{
    struct Case {
        char const* name;
        std::optional<SceneIconStyle> before;
        std::optional<Choice> choice;
        std::optional<SceneIconStyle> after;
    };
    // Choosing a preset keeps a custom style the person has made, so it can be returned to; only
    // an absent or unchanged one is replaced by the given style. Choosing original or nothing
    // removes the whole part, and tinted goes with it.
    for (auto const& c : std::vector<Case> {
             { "keeps a made custom style", SceneIconStyle { Choice::custom, tinted }, Choice::pixel, SceneIconStyle { Choice::pixel, tinted } },
             { "default custom takes the given", SceneIconStyle { Choice::custom, IconStyle::original }, Choice::pixel, SceneIconStyle { Choice::pixel, warm } },
             { "none before", std::nullopt, Choice::glass, SceneIconStyle { Choice::glass, warm } },
             { "original removes", SceneIconStyle { Choice::custom, tinted }, Choice::original, std::nullopt },
             { "nothing removes", SceneIconStyle { Choice::custom, tinted }, std::nullopt, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        auto l = with(look("own.1"), [&](Look& l) { l.folderStyle = c.before; });
        l.chooseFolderIcons(c.choice, warm);
        EXPECT_EQ(l.folderStyle, c.after);
    }
}

TEST(LookIcons, SettingAndKeepingIcons)
{
    auto const dressed = with(look("own.1"), [](Look& l) {
        l.iconStyle = SceneIconStyle { Choice::neon, tinted };
        l.trashLook = SceneTrashStyle { TrashIconChoice::likeApps, {} };
    });
    auto const own = AppIconSettings::ofScene(&dressed);
    // Settings read from a look and written back must change nothing, including its Trash part
    // that merely follows the apps.
    EXPECT_EQ(dressed.settingIcons(own), dressed);

    auto toOriginal = own;
    toOriginal.selected = Choice::original;
    // The settings still carry tinted here, but choosing original drops the whole part with its
    // style. The Trash part is compared on its own and stays.
    EXPECT_EQ(dressed.settingIcons(toOriginal).iconStyle, std::nullopt);
    EXPECT_EQ(dressed.settingIcons(toOriginal).trashLook, dressed.trashLook);

    auto trashOwn = own;
    trashOwn.trash = TrashIconChoice::own;
    // The Trash style in these settings was never changed, so the new part carries a default one.
    EXPECT_EQ(dressed.settingIcons(trashOwn).trashLook, (SceneTrashStyle { TrashIconChoice::own, {} }));
    EXPECT_EQ(dressed.settingIcons(trashOwn).iconStyle, dressed.iconStyle);

    auto folders = own;
    folders.folderChoice = Choice::custom;
    folders.folderCustom = warm;
    EXPECT_EQ(dressed.settingIcons(folders).folderStyle, (SceneIconStyle { Choice::custom, warm }));

    // A part present but plain is not rewritten by settings that match it.
    auto const plainPart = with(look("own.2"), [](Look& l) { l.folderStyle = SceneIconStyle { Choice::original, {} }; });
    // The look has a folder part and the settings show the default, but both mean the same, so the
    // part is not removed.
    EXPECT_EQ(plainPart.settingIcons(AppIconSettings {}), plainPart);

    AppIconSettings const defaultsWithCustoms { .custom = warm, .trashCustom = warm, .folderCustom = tinted };
    // Styles without a choice that uses them are no reason to add parts.
    EXPECT_EQ(look("own.3").keepingIcons(defaultsWithCustoms), look("own.3"));
    AppIconSettings const everything { Choice::pixel, warm, TrashIconChoice::minimal, tinted, Choice::frost, warm };
    // Unlike `settingIcons`, this fills only gaps. The app and Trash parts are already present,
    // the latter even though it just follows the apps, so only the folder part comes from the
    // settings.
    auto const kept = dressed.keepingIcons(everything);
    EXPECT_EQ(kept.iconStyle, dressed.iconStyle);
    EXPECT_EQ(kept.trashLook, dressed.trashLook);
    EXPECT_EQ(kept.folderStyle, (SceneIconStyle { Choice::frost, warm }));
}

TEST(LookIcons, FoldingPersonalIconsIntoLooks)
{
    AppIconSettings const appsOnly { .selected = Choice::pixel };
    auto const builtIn = with(look("builtin.dusk", "Dusk"), [](Look& l) { l.collection = SceneCollection {}; });
    auto const mine = look("own.1", "Mine");
    auto const styledMine = with(look("own.2", "Styled"), [](Look& l) { l.iconStyle = SceneIconStyle { Choice::neon, {} }; });
    // Builds the expected result of folding `appsOnly` into a look: the pixel choice with a
    // default style, since `appsOnly` holds no custom one.
    auto const withApps = [](Look l) {
        l.iconStyle = SceneIconStyle { Choice::pixel, {} };
        return l;
    };

    // Default settings leave nothing to fold, so no result is returned and the caller has nothing
    // to save.
    EXPECT_EQ(PersonalIconsMigration::fold({}, builtIn, { mine }, "new", {}), std::nullopt);

    // The built-in look is not changed itself: the result is a copy under the given id that names
    // its source, leaves the collection and takes the icons. `styledMine` has icons of its own, so
    // only `mine` appears in `updated`.
    auto const copied = PersonalIconsMigration::fold(appsOnly, builtIn, { mine, styledMine }, "own.9", { "Dusk", "Dusk Copy" });
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->isNewCopy);
    EXPECT_EQ(copied->active.id, "own.9");
    EXPECT_EQ(copied->active.name, LookSwitch::copyName("Dusk", "Dusk", { "Dusk", "Dusk Copy" }));
    // The expected name above comes from the same helper the migration may use, so this separately
    // rules out an unchanged name.
    EXPECT_NE(copied->active.name, "Dusk");
    EXPECT_EQ(copied->active.basedOn, "builtin.dusk");
    EXPECT_EQ(copied->active.collection, std::nullopt);
    EXPECT_EQ(copied->active.iconStyle, (SceneIconStyle { Choice::pixel, {} }));
    EXPECT_EQ(copied->updated, std::vector<Look> { withApps(mine) });

    // The active look listed among the person's looks is never in `updated`.
    auto const ownActive = PersonalIconsMigration::fold(appsOnly, mine, { mine, styledMine }, "own.9", {});
    ASSERT_TRUE(ownActive);
    // The person's own look takes the icons in place, so the id offered for a copy goes unused.
    EXPECT_FALSE(ownActive->isNewCopy);
    EXPECT_EQ(ownActive->active, withApps(mine));
    EXPECT_TRUE(ownActive->updated.empty());

    // The active look already carries icons: only the others change.
    auto const unchangedActive = PersonalIconsMigration::fold(appsOnly, styledMine, { mine, styledMine }, "own.9", {});
    ASSERT_TRUE(unchangedActive);
    EXPECT_EQ(unchangedActive->active, styledMine);
    EXPECT_FALSE(unchangedActive->isNewCopy);
    EXPECT_EQ(unchangedActive->updated, std::vector<Look> { withApps(mine) });
    // The active look has its own icons and no other look is left to change, so there is no
    // result, although the settings are not default.
    EXPECT_EQ(PersonalIconsMigration::fold(appsOnly, styledMine, { styledMine }, "own.9", {}), std::nullopt);

    // A long built-in name is cut to 80 characters in the copy.
    auto const longName = look("builtin.long", std::string(90, 'x'));
    auto const cut = PersonalIconsMigration::fold(appsOnly, longName, {}, "own.9", {});
    ASSERT_TRUE(cut);
    // The name is made of one-byte letters, so `size()` equals the number of characters.
    EXPECT_EQ(cut->active.name.size(), 80u);
}
