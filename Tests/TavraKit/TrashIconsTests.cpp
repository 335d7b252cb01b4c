/*
 * Covers the path from the icon settings to the trash picture: `trashLook` reduces the settings to
 * a look, the look gives a key, and the pixel bin's two frames are checked as drawn data.
 * Different settings may end in the same look, and different looks may share a key.
 */
#include "TavraKit/AppIconSettings.hpp"
#include "TavraKit/TrashLook.hpp"
#include "TavraKit/TrashSprites.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Base = IconStyle::Base;
using Kind = TrashLook::Kind;

TEST(TrashIcons, TrashLookOfTheSettings)
{
    // Made without a strength, so the tint has no effect and the style counts as the original
    // icon.
    IconStyle const otherTint = IconStyle::make(Base::original, { 10, 200, 30 });
    IconStyle const tintedOther = IconStyle::make(Base::original, { 10, 200, 30 }, 0.4);
    // Tint and the further values are set on a drawn base to show that the look drops them: both
    // frost cases expect a style with nothing but the base.
    IconStyle const frostTinted = IconStyle::make(Base::frost, { 10, 200, 30 }, 0.4, 0.2, 1.5);
    struct Case {
        char const* name;
        AppIconSettings settings;
        TrashLook expected;
    };
    // The first case also sets a custom style to show that it is ignored unless `custom` is
    // chosen. Following the apps gives `own` when they use the original icons and the preset's
    // style otherwise.
    for (auto const& c : std::vector<Case> {
             { "own", { .trash = TrashIconChoice::own, .trashCustom = tintedOther }, TrashLook::of(Kind::own) },
             { "pixel bin", { .trash = TrashIconChoice::pixelBin }, TrashLook::of(Kind::pixelBin) },
             { "minimal", { .trash = TrashIconChoice::minimal }, TrashLook::of(Kind::minimal) },
             { "like apps with default apps", { .selected = IconStyleChoice::original, .trash = TrashIconChoice::likeApps }, TrashLook::of(Kind::own) },
             { "like apps styled", { .selected = IconStyleChoice::midnight, .trash = TrashIconChoice::likeApps }, TrashLook::styled(*preset(IconStyleChoice::midnight)) },
             { "like apps, custom drawn form", { .selected = IconStyleChoice::custom, .custom = frostTinted, .trash = TrashIconChoice::likeApps }, TrashLook::styled({ .base = Base::frost }) },
             { "custom with a tint at strength 0", { .trash = TrashIconChoice::custom, .trashCustom = otherTint }, TrashLook::of(Kind::own) },
             { "custom tinted", { .trash = TrashIconChoice::custom, .trashCustom = tintedOther }, TrashLook::styled(tintedOther) },
             { "custom frost takes the drawn form", { .trash = TrashIconChoice::custom, .trashCustom = frostTinted }, TrashLook::styled({ .base = Base::frost }) },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.trashLook(), c.expected);
    }
}

TEST(TrashIcons, Keys)
{
    struct Case {
        TrashLook look;
        std::string key;
    };
    for (auto const& c : std::vector<Case> {
             { TrashLook::of(Kind::own), "own" },
             { TrashLook::of(Kind::pixelBin), "pixelBin" },
             { TrashLook::of(Kind::minimal), "minimal" },
             { TrashLook::styled(IconStyle::original), "own" },
             { TrashLook::styled({ .base = Base::neon }), IconStyle { .base = Base::neon }.key() },
         }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.look.key(), c.key);
    }
    // Equal keys do not mean equal looks: a styled original has the key "own" but still compares
    // unequal to the `own` kind.
    EXPECT_NE(TrashLook::styled(IconStyle::original), TrashLook::of(Kind::own));
}

TEST(TrashIcons, PixelBinFrames)
{
    auto const& bin = TrashSprites::pixelBin();
    EXPECT_EQ(bin.name, "trash.pixelBin");
    EXPECT_EQ(bin.width, 16);
    EXPECT_EQ(bin.height, 16);
    EXPECT_TRUE(bin.animations.empty());
    EXPECT_NO_THROW(bin.validate());
    ASSERT_EQ(bin.frames.size(), 2u);
    for (auto const& [name, rows] : bin.frames) {
        SCOPED_TRACE(name);
        ASSERT_EQ(rows.size(), 16u);
        for (auto const& row : rows) {
            ASSERT_EQ(row.size(), 16u);
            // A letter missing from the palette would have no colour; '.' is the one letter
            // allowed without an entry.
            for (char letter : row)
                EXPECT_TRUE(letter == '.' || bin.palette.contains(std::string(1, letter))) << row;
        }
        // The bottom row stays blank in both frames.
        EXPECT_EQ(rows.back(), std::string(16, '.'));
    }
    auto const& empty = bin.frames.at("empty");
    auto const& full = bin.frames.at("full");
    // The paper lifts the lid by one row; the body stays where it is.
    EXPECT_EQ(empty[0], std::string(16, '.'));
    // The top row of the empty bin is blank, and its row 1 appears as row 0 of the full one. From
    // row 6 down the frames match, so swapping them moves only the upper part.
    EXPECT_EQ(full[0], empty[1]);
    EXPECT_EQ(full[5], "...pyp.ppy.pp...");
    for (std::size_t row = 6; row < 16; ++row)
        EXPECT_EQ(full[row], empty[row]) << row;
    EXPECT_EQ(bin.palette.at("o"), (RGBAColor { 40, 44, 56, 255 }));
    // Compares addresses: repeated calls must return the same object, not an equal copy.
    EXPECT_EQ(&TrashSprites::pixelBin(), &bin);
}
