/*
 * Pins down how an icon style is normalised, keyed, stored as JSON and read back, and which names
 * its enums use. Most tests walk a table of cases, with SCOPED_TRACE naming the failing row.
 * Values built with IconStyle::make go through the clamping under test, while expected values are
 * written as plain aggregates and so do not. Keys and raw names are compared as literal text, so
 * changing a spelling, a rounding rule or a preset number shows up here.
 */
#include "TavraKit/IconStyle.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/IconStyleChoice.hpp"
#include "TavraKit/TrashIconChoice.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using Base = IconStyle::Base;

namespace {

// Infinity is treated like NaN, not like a large number: the cases below expect the field's
// default, such as saturation 1, and not the upper limit 2.
double const inf = std::numeric_limits<double>::infinity();

}

TEST(IconStyle, OriginalIsTheDefaultAndKeysAsOwn)
{
    EXPECT_EQ(IconStyle::make(), IconStyle::original);
    EXPECT_EQ(IconStyle {}, IconStyle::original);
    EXPECT_EQ(IconStyle::original.key(), "own");
    EXPECT_TRUE(IconStyle::original.isOriginal());
    EXPECT_EQ(IconStyle::original.tint.hexString(), "#6080E6");
}

// The cases show the limits: strength is held to 0 to 1, transparency to at most 0.8, saturation
// to at most 2 and brightness to at least -0.5. A tint loses its alpha, so 128 becomes 255 while
// red, green and blue stay.
TEST(IconStyle, InitialiserNormalises)
{
    struct Case {
        char const* name;
        IconStyle made;
        // Fields left out here take their member defaults, so each row also checks that fixing one
        // field leaves the others alone.
        IconStyle expected;
    };
    for (auto const& c : std::vector<Case> {
             { "strength above 1", IconStyle::make(Base::original, IconStyle::defaultTint, 1.7), { .tintStrength = 1 } },
             { "strength below 0", IconStyle::make(Base::original, IconStyle::defaultTint, -0.2), { .tintStrength = 0 } },
             { "strength NaN", IconStyle::make(Base::original, IconStyle::defaultTint, NAN), { .tintStrength = 0 } },
             { "strength infinite", IconStyle::make(Base::original, IconStyle::defaultTint, inf), { .tintStrength = 0 } },
             { "transparency", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0.95), { .transparency = 0.8 } },
             { "saturation NaN", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, NAN), { .saturation = 1 } },
             { "saturation 3", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 3), { .saturation = 2 } },
             { "saturation infinite", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, inf), { .saturation = 1 } },
             { "brightness low", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, -0.9), { .brightness = -0.5 } },
             { "brightness infinite", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, inf), { .brightness = 0 } },
             { "tint alpha", IconStyle::make(Base::dark, { 1, 2, 3, 128 }), { .base = Base::dark, .tint = { 1, 2, 3, 255 } } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made, c.expected);
    }
}

// A key lists the base, a field that reads "original" in all these rows, then strength,
// transparency, saturation and brightness in whole percent. The tint follows only if the rounded
// strength is not 0. Halves round up: 0.125 gives 12.5 and so 13, and strength 0.005 gives 1. A
// style whose rounded numbers are all neutral on the original base collapses to "own", as strength
// 0.004 does.
TEST(IconStyle, Keys)
{
    struct Case {
        char const* name;
        IconStyle style;
        char const* key;
    };
    for (auto const& c : std::vector<Case> {
             { "dark", IconStyle::make(Base::dark), "dark,original,0,0,100,0" },
             { "glass", *preset(IconStyleChoice::glass), "original,original,60,40,100,5,#FFFFFF" },
             { "pastel", *preset(IconStyleChoice::pastel), "original,original,35,0,60,12,#FFC4DC" },
             { "midnight", *preset(IconStyleChoice::midnight), "dark,original,45,0,80,0,#465AC8" },
             { "vivid", *preset(IconStyleChoice::vivid), "original,original,0,0,180,5" },
             { "pixel", *preset(IconStyleChoice::pixel), "pixel,original,0,0,100,0" },
             { "autumn", *preset(IconStyleChoice::autumn), "autumn,original,0,0,100,0" },
             { "fixed look ignores its numbers", IconStyle::make(Base::frost, { 1, 2, 3, 255 }, 0.5, 0.3, 1.5), "frost,original,0,0,100,0" },
             { "strength below a hundredth", IconStyle::make(Base::original, IconStyle::defaultTint, 0.004), "own" },
             { "strength rounds up at the half", IconStyle::make(Base::original, IconStyle::defaultTint, 0.005), "original,original,1,0,100,0,#6080E6" },
             { "negative brightness", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, -0.05), "original,original,0,0,100,-5" },
             { "brightness half up", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, 0.125), "original,original,0,0,100,13" },
             { "tiny negative brightness", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, -0.004), "own" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.key(), c.key);
        // isOriginal has to agree with the key, so a style that differs from the default by less
        // than the rounding shows still counts as original. The string_view makes this a
        // comparison of text; two char pointers would be compared by address.
        EXPECT_EQ(c.style.isOriginal(), std::string_view(c.key) == "own");
    }
}

TEST(IconStyle, DrawnDropsAdjustmentsOfFixedLooks)
{
    // A fixed look keeps nothing but its base: tint, strength, transparency and saturation all
    // fall back to their defaults. Dark is not a fixed look, so the same numbers survive there
    // unchanged.
    auto const frost = IconStyle::make(Base::frost, { 1, 2, 3, 255 }, 0.5, 0.3, 1.5);
    EXPECT_EQ(frost.drawn(), IconStyle { .base = Base::frost });
    auto const dark = IconStyle::make(Base::dark, { 1, 2, 3, 255 }, 0.5, 0.3, 1.5);
    EXPECT_EQ(dark.drawn(), dark);
}

// Old theme names map to full styles. "tinted" becomes full strength with the default tint, and
// "seeThrough" becomes the glass preset. Matching is exact, so "Pixel" and the empty string give
// nullopt, and so does "mono", which is a name of IconStyleChoice but not a legacy theme.
TEST(IconStyle, LegacyThemes)
{
    EXPECT_EQ(IconStyle::fromLegacyTheme("original"), IconStyle::original);
    EXPECT_EQ(IconStyle::fromLegacyTheme("tinted"), (IconStyle { .tintStrength = 1 }));
    EXPECT_EQ(IconStyle::fromLegacyTheme("dark"), IconStyle { .base = Base::dark });
    EXPECT_EQ(IconStyle::fromLegacyTheme("monochrome"), IconStyle { .base = Base::monochrome });
    EXPECT_EQ(IconStyle::fromLegacyTheme("seeThrough"), preset(IconStyleChoice::glass));
    EXPECT_EQ(IconStyle::fromLegacyTheme("pixel"), IconStyle { .base = Base::pixel });
    EXPECT_EQ(IconStyle::fromLegacyTheme("Pixel"), std::nullopt);
    EXPECT_EQ(IconStyle::fromLegacyTheme(""), std::nullopt);
    EXPECT_EQ(IconStyle::fromLegacyTheme("mono"), std::nullopt);
}

// One bad value costs only its own key: an unknown base, a number given as a string, null or an
// unreadable colour falls back to the default, and the other keys are still read. Numbers are then
// clamped as in make, so saturation 5 becomes 2 and brightness -3 becomes -0.5. Unknown keys are
// ignored.
TEST(IconStyle, ReadsLenientlyKeyByKey)
{
    struct Case {
        char const* json;
        IconStyle expected;
    };
    for (auto const& c : std::vector<Case> {
             { "{}", IconStyle::original },
             { R"({"base":"sparkly","saturation":5})", { .saturation = 2 } },
             { R"({"tint":"#11223380"})", { .tint = { 0x11, 0x22, 0x33, 255 } } },
             { R"({"tintStrength":"0.5","transparency":null,"tint":"blue"})", IconStyle::original },
             { R"({"base":"Dark","brightness":-3})", { .brightness = -0.5 } },
             { R"({"base":"ink","tintStrength":0.25,"unknown":1})", { .base = Base::ink, .tintStrength = 0.25 } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<IconStyle>(c.json), c.expected);
    }
    // The leniency ends at the top level: a value that is not an object is an error, not a default
    // style.
    test::expectDecodingFailure<IconStyle>("[]");
    test::expectDecodingFailure<IconStyle>("7");
}

TEST(IconStyle, WritesAllSixKeys)
{
    // Neutral values are written too, such as transparency 0 here, and the keys have a fixed order
    // because the whole string is compared.
    EXPECT_EQ(platform::encodeJson(*preset(IconStyleChoice::midnight)),
        R"({"base":"dark","tint":"#465AC8","tintStrength":0.45,"transparency":0,"saturation":0.8,"brightness":0})");
    // Glow ignores its adjustments when drawn, yet they must survive the round trip, so encoding
    // has to take the stored fields and not the result of drawn().
    auto const style = IconStyle::make(Base::glow, { 9, 8, 7, 255 }, 0.3, 0.2, 0.1, -0.4);
    EXPECT_EQ(platform::decodeJson<IconStyle>(platform::encodeJson(style)), style);
}

TEST(IconStyle, EqualStylesHashAlike)
{
    std::hash<IconStyle> hash;
    // -0.0 equals 0.0 but has a different bit pattern. Equal styles need equal hashes, so hashing
    // the raw bits of brightness would break lookups in unordered containers.
    EXPECT_EQ(hash(IconStyle { .brightness = -0.0 }), hash(IconStyle::original));
    // Differing hashes are not a general promise; this pair merely shows that brightness takes
    // part in the hash.
    EXPECT_NE(hash(IconStyle { .brightness = 0.1 }), hash(IconStyle::original));
}

TEST(IconStyleChoice, PresetsAndTitles)
{
    struct Case {
        IconStyleChoice choice;
        char const* raw;
        char const* title;
        // nullopt is expected for custom alone, which has no fixed style to offer. The positional
        // styles below list base, tint, strength, transparency, saturation and brightness.
        std::optional<IconStyle> preset;
    };
    RGBAColor const white { 255, 255, 255, 255 };
    for (auto const& c : std::vector<Case> {
             { IconStyleChoice::original, "original", "Default", IconStyle::original },
             { IconStyleChoice::pixel, "pixel", "Pixel", IconStyle { .base = Base::pixel } },
             { IconStyleChoice::frost, "frost", "Frost", IconStyle { .base = Base::frost } },
             { IconStyleChoice::neon, "neon", "Neon", IconStyle { .base = Base::neon } },
             { IconStyleChoice::ink, "ink", "Ink", IconStyle { .base = Base::ink } },
             { IconStyleChoice::blossom, "blossom", "Blossom", IconStyle { .base = Base::blossom } },
             { IconStyleChoice::glow, "glow", "Glow", IconStyle { .base = Base::glow } },
             { IconStyleChoice::autumn, "autumn", "Autumn", IconStyle { .base = Base::autumn } },
             { IconStyleChoice::dark, "dark", "Dark", IconStyle { .base = Base::dark } },
             { IconStyleChoice::mono, "mono", "Mono", IconStyle { .base = Base::monochrome } },
             { IconStyleChoice::glass, "glass", "Glass", IconStyle { Base::original, white, 0.6, 0.4, 1, 0.05 } },
             { IconStyleChoice::pastel, "pastel", "Pastel", IconStyle { Base::original, { 0xFF, 0xC4, 0xDC, 255 }, 0.35, 0, 0.6, 0.12 } },
             { IconStyleChoice::midnight, "midnight", "Midnight", IconStyle { Base::dark, { 0x46, 0x5A, 0xC8, 255 }, 0.45, 0, 0.8, 0 } },
             { IconStyleChoice::vivid, "vivid", "Vivid", IconStyle { .saturation = 1.8, .brightness = 0.05 } },
             { IconStyleChoice::custom, "custom", "Custom", std::nullopt },
         }) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(platform::rawValue(c.choice), c.raw);
        EXPECT_EQ(title(c.choice), c.title);
        EXPECT_EQ(preset(c.choice), c.preset);
    }
    // The table has one row for each of the 15 choices, so adding a choice fails here until the
    // count, and with it the table, is looked at again.
    EXPECT_EQ(platform::allCases<IconStyleChoice>().size(), 15u);
    EXPECT_EQ(platform::decodeJson<IconStyleChoice>("\"pastel\""), IconStyleChoice::pastel);
    // Unlike the base inside a style, a choice decoded by itself is strict: the wrong case is an
    // error that names the type and the value.
    test::expectDecodingFailure<IconStyleChoice>("\"Pastel\"", "No IconStyleChoice \"Pastel\"");
}

TEST(IconStyle, BasesAndTrashChoices)
{
    struct BaseCase {
        Base base;
        char const* raw;
        char const* title;
        // fixed marks looks that drop the colour adjustments, and themed marks those that
        // IconThemeArt paints. Each themed base here is also fixed, but pixel is fixed without
        // being themed.
        bool fixed;
        bool themed;
    };
    for (auto const& c : std::vector<BaseCase> {
             { Base::original, "original", "Default", false, false },
             { Base::dark, "dark", "Dark", false, false },
             { Base::monochrome, "monochrome", "Mono", false, false },
             { Base::pixel, "pixel", "Pixel", true, false },
             { Base::frost, "frost", "Frost", true, true },
             { Base::neon, "neon", "Neon", true, true },
             { Base::ink, "ink", "Ink", true, true },
             { Base::blossom, "blossom", "Blossom", true, true },
             { Base::glow, "glow", "Glow", true, true },
             { Base::autumn, "autumn", "Autumn", true, true },
         }) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(platform::rawValue(c.base), c.raw);
        EXPECT_EQ(title(c.base), c.title);
        EXPECT_EQ(isFixedLook(c.base), c.fixed);
        EXPECT_EQ(isThemed(c.base), c.themed);
    }
    // The same look has two spellings: "mono" as a choice and "monochrome" as a base. They cannot
    // be swapped in stored data.
    test::expectDecodingFailure<Base>("\"mono\"", "No Base \"mono\"");

    struct TrashCase {
        TrashIconChoice choice;
        char const* raw;
        char const* title;
    };
    for (auto const& c : std::vector<TrashCase> {
             { TrashIconChoice::own, "own", "Default" },
             { TrashIconChoice::likeApps, "likeApps", "Like apps" },
             { TrashIconChoice::pixelBin, "pixelBin", "Pixel Bin" },
             { TrashIconChoice::minimal, "minimal", "Minimal" },
             { TrashIconChoice::custom, "custom", "Custom" },
         }) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(platform::rawValue(c.choice), c.raw);
        EXPECT_EQ(title(c.choice), c.title);
    }
    test::expectDecodingFailure<TrashIconChoice>("\"bin\"", "No TrashIconChoice \"bin\"");
}
