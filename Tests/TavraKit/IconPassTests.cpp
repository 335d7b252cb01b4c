/*
 * Checks the decisions around a pass that updates app icons: whether to schedule, cancel or leave
 * it, whether the light or dark rendering applies, which resource files belong to an app, and how
 * progress is shown. A pass is a look together with an appearance, and the next step follows from
 * comparing the wanted, requested and committed passes. Two renderings that are nearly equal count
 * as one, which is what sends a dark pass back to the light variant. The functions are tested one
 * at a time from tables, with no shared changing state.
 */
#include "TavraKit/AppIconResources.hpp"
#include "TavraKit/IconPassProgress.hpp"
#include "TavraKit/IconPassStep.hpp"
#include "TavraKit/IconVariants.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using Step = IconPassStep;
using Appearance = IconAppearance;

namespace {

// The frost look gives different passes for light and dark, whereas the own look gives the same
// pass for both, as checked at the end of the first test.
IconStyle const frost { .base = IconStyle::Base::frost };
AppIconPass const frostLight = AppIconPass::make(AppIconLook::styled(frost), Appearance::light);
AppIconPass const frostDark = AppIconPass::make(AppIconLook::styled(frost), Appearance::dark);
AppIconPass const own = AppIconPass::make(AppIconLook::own(), Appearance::light);

}

TEST(IconPass, NextStep)
{
    std::optional<AppIconPass> const none;
    struct Case {
        char const* name;
        std::optional<AppIconPass> wanted, requested, committed;
        bool waiting;
        Step expected;
    };
    // The table fits this order: a wanted pass equal to the requested one needs nothing; otherwise
    // a waiting pass is cancelled if the wanted one is already committed; otherwise a new one is
    // scheduled. The first check has to come first, or the case with all three equal and one
    // waiting would cancel. Two absent passes count as equal just while something waits, so with
    // nothing waiting the answer is to schedule.
    for (auto const& c : std::vector<Case> {
             { "all absent, nothing waiting", none, none, none, false, Step::schedule },
             { "all absent, one waiting", none, none, none, true, Step::nothing },
             { "asked for, not yet run, waiting", frostLight, frostLight, none, true, Step::nothing },
             { "asked for and committed", frostLight, frostLight, own, false, Step::nothing },
             { "asked for and committed, waiting", frostLight, frostLight, frostLight, true, Step::nothing },
             { "nothing wanted, asked for, waiting", none, frostLight, none, true, Step::cancelWaiting },
             { "committed what is wanted, other waiting", own, frostLight, own, true, Step::cancelWaiting },
             { "committed what is wanted, nothing waiting", own, frostLight, own, false, Step::schedule },
             { "appearance changed", frostDark, frostLight, frostLight, false, Step::schedule },
             { "something else committed", frostDark, own, own, true, Step::schedule },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconPassSteps::next(c.wanted, c.requested, c.committed, c.waiting), c.expected);
    }
    EXPECT_NE(frostLight, frostDark);
    EXPECT_EQ(AppIconPass::make(AppIconLook::own(), Appearance::dark), own);
    EXPECT_EQ(platform::fromRawValue<Appearance>("dark"), Appearance::dark);
    // Raw values are matched with case, so "Dark" is no appearance.
    EXPECT_EQ(platform::fromRawValue<Appearance>("Dark"), std::nullopt);
}

TEST(IconPass, RenderingsDiffer)
{
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        char const* name;
        Bytes a, b;
        bool expected;
    };
    // Renderings differ when the mean byte distance, cut to a whole number, is 8 or more.
    // Distances 8, 8, 8, 7 give 31 / 4 = 7.75, cut to 7, so they are alike; a single 32 among four
    // bytes gives exactly 8. Buffers of unequal length, and two empty ones, count as different.
    for (auto const& c : std::vector<Case> {
             { "both empty", {}, {}, true },
             { "lengths 4 and 5", Bytes(4, 1), Bytes(5, 1), true },
             { "equal", { 1, 2, 3, 4 }, { 1, 2, 3, 4 }, false },
             { "7 apart everywhere", Bytes(8, 100), Bytes(8, 107), false },
             { "8 apart everywhere", Bytes(8, 100), Bytes(8, 92), true },
             { "mean 7.75 drops the fraction", { 0, 0, 0, 0 }, { 8, 8, 8, 7 }, false },
             { "one byte far apart", { 0, 0, 0, 0 }, { 32, 0, 0, 0 }, true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconVariants::differ(c.a, c.b), c.expected);
    }
}

TEST(IconPass, VariantChoice)
{
    // Parentheses make 16 equal bytes; braces would make a list of two. The alike buffer is 4 away
    // from the light one and the other 160, on either side of the limit of 8.
    std::vector<std::uint8_t> const light(16, 200), darkAlike(16, 196), darkApart(16, 40);
    std::optional<IconVariants::Rendering> const none;
    struct Case {
        char const* name;
        Appearance appearance;
        std::optional<IconVariants::Rendering> light, dark;
        bool catalog;
        Appearance expected;
    };
    // Dark is chosen just when the pass is dark, there is a catalog and a dark rendering exists
    // that differs from the light one or has no light one beside it. Otherwise the answer is
    // light.
    for (auto const& c : std::vector<Case> {
             { "light pass", Appearance::light, light, darkApart, true, Appearance::light },
             { "dark pass without catalog", Appearance::dark, light, darkApart, false, Appearance::light },
             { "dark pass, no dark rendering", Appearance::dark, light, none, true, Appearance::light },
             { "dark pass, only dark", Appearance::dark, none, darkApart, true, Appearance::dark },
             { "dark pass, different dark", Appearance::dark, light, darkApart, true, Appearance::dark },
             { "dark pass, dark like light", Appearance::dark, light, darkAlike, true, Appearance::light },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconVariants::variant(c.appearance, c.light, c.dark, c.catalog), c.expected);
    }
}

TEST(IconPass, ResourceFiles)
{
    using Names = std::vector<std::string>;
    std::optional<std::string> const none;
    struct Case {
        char const* name;
        std::optional<std::string> iconName, iconFile;
        Names expected;
    };
    // A nonempty icon name adds the catalog file first, and then a usable icon file follows. A
    // file name with a slash or two dots in a row is dropped whole, without affecting the catalog
    // entry. A name that merely begins with a dot has no extension yet, so ".icon" still gets
    // ".icns".
    for (auto const& c : std::vector<Case> {
             { "nothing", none, none, {} },
             { "name and file without extension", "AppIcon", "AppIcon", { "Assets.car", "AppIcon.icns" } },
             { "file with extension kept", none, "Icon.png", { "Icon.png" } },
             { "file with a slash", "AppIcon", "../x/Icon", { "Assets.car" } },
             { "file with two dots", none, "Icon..icns", {} },
             { "empty name adds nothing", "", "Icon.icns", { "Icon.icns" } },
             { "empty file adds nothing", "AppIcon", "", { "Assets.car" } },
             { "leading dot is no extension", none, ".icon", { ".icon.icns" } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppIconResources::files(c.iconName, c.iconFile), c.expected);
    }
}

TEST(IconPass, Progress)
{
    struct Case {
        std::int64_t done, total;
        IconPassProgress expected;
        double fraction;
        char const* label;
    };
    // The total is raised to at least 0 before done is limited to 0 up to total: 5 of -1 becomes 0
    // of 0. The fraction of an empty total is 0, which avoids dividing by zero. Numbers in the
    // label have no grouping, as in 12000.
    for (auto const& c : std::vector<Case> {
             { 50, 40, { 40, 40 }, 1, "Updating app icons\u2026 40 of 40" },
             { 5, -1, { 0, 0 }, 0, "Updating app icons\u2026 0 of 0" },
             { -3, 12000, { 0, 12000 }, 0, "Updating app icons\u2026 0 of 12000" },
             { 1, 4, { 1, 4 }, 0.25, "Updating app icons\u2026 1 of 4" },
         }) {
        SCOPED_TRACE(c.label);
        auto const progress = IconPassProgress::make(c.done, c.total);
        EXPECT_EQ(progress, c.expected);
        EXPECT_EQ(progress.fraction(), c.fraction);
        EXPECT_EQ(progress.label(), c.label);
    }
}
