/*
 * Tests how a look answers for one display, takes an edit made for one display back in, lists its
 * media, is copied and reset, and replaces scenes that are gone. Most tests start from perDisplay,
 * apply one operation and compare the outcome with the untouched look. Where whole looks are
 * compared, a change to an unrelated compared field fails the test as well.
 */
#include "TavraKit/BuiltInPhoto.hpp"
#include "TavraKit/Look.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

MediaReference picture(std::string file)
{
    return { std::move(file), MediaKind::image, MediaFit::fill };
}

// Display A has a backdrop of its own and an empty effect list, B has only effects, and C, which
// the tests also ask for, has no entry. The empty list counts as an entry: it means no effects on
// A, not a fallback to the look-wide snow.
Look perDisplay()
{
    return {
        .id = "builtin.snowed-in-cabin",
        .name = "Snowed-in Cabin",
        .backdrop = Backdrop::scene("cabin"),
        .displayBackdrops = { { "A", Backdrop::desktop() } },
        .effects = { { EffectKind::snow, 0.3 } },
        .displayEffects = { { "A", {} }, { "B", { { EffectKind::rain, 0.5 } } } },
        .collection = SceneCollection::cozy,
    };
}

}

TEST(LookOperations, PerDisplayLookup)
{
    auto const look = perDisplay();
    EXPECT_EQ(look.backdropFor("A"), Backdrop::desktop());
    EXPECT_EQ(look.backdropFor("B"), look.backdrop);
    EXPECT_EQ(look.backdropFor(std::nullopt), look.backdrop);
    EXPECT_TRUE(look.effectsFor("A").empty());
    EXPECT_EQ(look.effectsFor("B"), (std::vector<EffectLayer> { { EffectKind::rain, 0.5 } }));
    EXPECT_EQ(look.effectsFor("C"), look.effects);
    EXPECT_EQ(look.effectsFor(std::nullopt), look.effects);

    // Scoping moves A's values into the look-wide fields but leaves both display maps as they
    // were, so the result can be merged back later.
    auto const scoped = look.scoped("A");
    EXPECT_EQ(scoped.backdrop, Backdrop::desktop());
    EXPECT_TRUE(scoped.effects.empty());
    EXPECT_EQ(scoped.displayBackdrops, look.displayBackdrops);
    EXPECT_EQ(scoped.displayEffects, look.displayEffects);
}

TEST(LookOperations, Merging)
{
    auto const look = perDisplay();
    // Merging an unedited scoped look must change nothing: A's desktop must not leak into the
    // look-wide backdrop, and C must not gain entries that merely repeat the look-wide values.
    EXPECT_EQ(look.merging(look.scoped("A"), "A"), look);
    EXPECT_EQ(look.merging(look.scoped("C"), "C"), look);

    // A name belongs to the whole look, so it is taken over even when the edit was made for C,
    // while the unchanged backdrop and effects create no entry.
    auto renamed = look.scoped("C");
    renamed.name = "Renamed";
    auto merged = look.merging(renamed, "C");
    EXPECT_EQ(merged.name, "Renamed");
    EXPECT_EQ(merged.backdrop, look.backdrop);
    EXPECT_EQ(merged.effects, look.effects);
    EXPECT_EQ(merged.displayBackdrops, look.displayBackdrops);
    EXPECT_EQ(merged.displayEffects, look.displayEffects);

    // Edited backdrops and effects land in C's entries, and the look-wide values that other
    // displays fall back to stay put.
    auto edited = look.scoped("C");
    edited.backdrop = Backdrop::scene("pier");
    edited.effects = { { EffectKind::fog, 1 } };
    merged = look.merging(edited, "C");
    EXPECT_EQ(merged.backdrop, look.backdrop);
    EXPECT_EQ(merged.effects, look.effects);
    EXPECT_EQ(merged.displayBackdrops.at("C"), Backdrop::scene("pier"));
    EXPECT_EQ(merged.displayEffects.at("C"), edited.effects);

    // Changed back, the entry stays, now equal to the look-wide value.
    auto back = merged.scoped("C");
    back.backdrop = look.backdrop;
    auto const again = merged.merging(back, "C");
    EXPECT_EQ(again.displayBackdrops.at("C"), look.backdrop);
    EXPECT_EQ(again.backdrop, look.backdrop);
}

TEST(LookOperations, MediaReferencesInOrderWithoutDuplicates)
{
    auto const a = picture("a.png");
    auto const b = picture("b.png");
    auto const c = picture("c.png");
    auto cropped = a;
    cropped.crop = CropRect { 0, 0, 0.5, 0.5 };
    // The look's own medium comes first, then its slides, although its kind is desktop. The
    // display entries repeat c and b, which are dropped. The cropped picture shares its file with
    // a but differs in crop, so it counts as a fourth reference.
    Look const look {
        .id = "own",
        .name = "Own",
        .backdrop = Backdrop { .kind = Backdrop::Kind::desktop, .media = c, .slides = std::vector { a, b } },
        .displayBackdrops = { { "B", Backdrop::slideshow({ b, cropped }, 20) }, { "A", Backdrop::ofMedia(c) } },
    };
    EXPECT_EQ(look.mediaReferences(), (std::vector { c, a, b, cropped }));
}

TEST(LookOperations, EffectAndBuiltIn)
{
    auto const look = perDisplay();
    EXPECT_EQ(look.effect(EffectKind::snow), (EffectLayer { EffectKind::snow, 0.3 }));
    // Rain exists only in B's entry, so this shows that the lookup reads the look-wide list alone.
    EXPECT_EQ(look.effect(EffectKind::rain), std::nullopt);
    EXPECT_TRUE((Look { .id = "builtin.mac-default" }).isBuiltIn());
    EXPECT_FALSE((Look { .id = "own.builtin.x" }).isBuiltIn());
}

TEST(LookOperations, OwnCopiesAndReset)
{
    auto const original = perDisplay();
    std::string longName;
    // Each letter takes two bytes in UTF-8, so the name has 200 bytes, and the 160 kept below are
    // 80 whole characters.
    for (int i = 0; i < 100; ++i)
        longName += "\u00e9";
    auto const copy = original.ownCopy("own.1", longName);
    EXPECT_EQ(copy.id, "own.1");
    EXPECT_EQ(copy.name, longName.substr(0, 160));
    EXPECT_EQ(copy.basedOn, "builtin.snowed-in-cabin");
    EXPECT_EQ(copy.collection, std::nullopt);
    EXPECT_EQ(copy.displayEffects, original.displayEffects);
    // A copy of a copy still points to the built-in look, not to own.1, so a reset can find the
    // original.
    EXPECT_EQ(copy.ownCopy("own.2", "Again").basedOn, "builtin.snowed-in-cabin");
    EXPECT_EQ((Look { .id = "own.3" }).ownCopy("own.4", "x").basedOn, std::nullopt);

    auto edited = copy;
    edited.name = "Mine";
    edited.backdrop = Backdrop::desktop();
    edited.effects.clear();
    // The reset takes its content from the original but keeps the copy's id, name and base, and
    // the collection stays empty.
    auto const reset = edited.resetToOriginal(original);
    auto expected = original;
    expected.id = "own.1";
    expected.name = "Mine";
    expected.basedOn = "builtin.snowed-in-cabin";
    expected.collection = std::nullopt;
    EXPECT_EQ(reset, expected);
}

TEST(LookOperations, ReplacingRemovedScenes)
{
    Look look = perDisplay();
    look.backdrop = Backdrop::scene("snowy-night");
    look.displayBackdrops = { { "A", Backdrop::scene("painted-quiet-pier") }, { "B", Backdrop::scene("cabin") } };
    auto const replaced = look.replacingRemovedScenes();
    EXPECT_EQ(replaced.backdrop, BuiltInPhoto::fallback());
    EXPECT_EQ(replaced.displayBackdrops.at("A"), BuiltInPhoto::replacement("painted-quiet-pier"));
    EXPECT_EQ(replaced.displayBackdrops.at("B"), Backdrop::scene("cabin"));
    // With the old backdrops put back, equality proves that nothing but backdrops was replaced.
    auto rest = replaced;
    rest.backdrop = look.backdrop;
    rest.displayBackdrops = look.displayBackdrops;
    EXPECT_EQ(rest, look);
}
