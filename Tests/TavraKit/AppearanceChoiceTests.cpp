/*
 * Checks which system appearance a look imposes and what happens to it on the way from one look to
 * the next. A choice is made from a look, compared with the one being left, and turned into a step
 * that applies, keeps or restores. The last two tests cover the planning of a dark or light switch
 * and the wait before it, as pure functions of their arguments.
 */
#include "TavraKit/AppearanceChoice.hpp"
#include "TavraKit/AppearanceQuietMoment.hpp"
#include "TavraKit/AppearanceStep.hpp"
#include "TavraKit/ModeChange.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Mode = SystemAppearance::Mode;

namespace {

SystemAppearance const darkGraphite { Mode::dark, AccentColor::graphite };
SystemAppearance const light { Mode::light, std::nullopt };

AppearanceChoice choice(std::string lookID, std::optional<std::string> basedOn, SystemAppearance appearance)
{
    // make returns an empty optional when the appearance asks for nothing, so callers must pass
    // one with a mode or an accent set.
    return *AppearanceChoice::make(std::move(lookID), std::move(basedOn), appearance);
}

}

TEST(AppearanceChoice, OnlyALookThatAsksSomethingImposes)
{
    EXPECT_EQ(AppearanceChoice::make("a", std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(AppearanceChoice::make("a", std::nullopt, SystemAppearance {}), std::nullopt);
    EXPECT_EQ(AppearanceChoice::make("a", "b", light), (AppearanceChoice { "a", "b", light }));
}

TEST(AppearanceChoice, Coding)
{
    auto const copy = choice("mine.1", "builtin.concrete-studio", darkGraphite);
    auto const json = R"({"lookID":"mine.1","basedOn":"builtin.concrete-studio","appearance":{"mode":"dark","accent":"graphite"}})";
    // Compared as text, so the order of the keys counts too. Empty optionals such as basedOn or
    // accent write no key.
    EXPECT_EQ(platform::encodeJson(copy), json);
    EXPECT_EQ(platform::decodeJson<AppearanceChoice>(json), copy);
    EXPECT_EQ(platform::encodeJson(choice("a", std::nullopt, light)), R"({"lookID":"a","appearance":{"mode":"light"}})");
    test::expectDecodingFailure<AppearanceChoice>(R"({"appearance":{"mode":"dark"}})");
    test::expectDecodingFailure<AppearanceChoice>(R"({"lookID":"a"})");
    // basedOn may be missing, but a value of the wrong type fails the whole choice and is not
    // treated as missing.
    test::expectDecodingFailure<AppearanceChoice>(R"({"lookID":"a","basedOn":3,"appearance":{"mode":"dark"}})");
    test::expectDecodingFailure<AppearanceChoice>(R"({"lookID":"a","appearance":{"mode":"dusk"}})", "No Mode \"dusk\"");
}

TEST(AppearanceChoice, StepsBetweenLooks)
{
    auto const studio = choice("builtin.concrete-studio", std::nullopt, darkGraphite);
    auto const copy = choice("mine.1", "builtin.concrete-studio", darkGraphite);
    auto const otherCopy = choice("mine.2", "builtin.concrete-studio", darkGraphite);
    auto const lightCopy = choice("mine.1", "builtin.concrete-studio", light);
    struct Case {
        char const* label;
        std::optional<AppearanceChoice> leaving;
        std::optional<AppearanceChoice> entering;
        AppearanceStep expected;
    };
    // Keeping needs an equal appearance and a direct link between the looks. A copy and its
    // original are linked through basedOn, in both directions. Two copies of the same original are
    // not, so dark graphite is applied again.
    for (auto const& c : std::vector<Case> {
             { "to a look without an appearance", studio, std::nullopt, AppearanceStep::restore() },
             { "between looks without one", std::nullopt, std::nullopt, AppearanceStep::keep() },
             { "from nothing to dark", std::nullopt, studio, AppearanceStep::apply(darkGraphite) },
             { "to its own copy, same appearance", studio, copy, AppearanceStep::keep() },
             { "from the copy back", copy, studio, AppearanceStep::keep() },
             { "the same look again", studio, studio, AppearanceStep::keep() },
             { "to its copy asking for light", studio, lightCopy, AppearanceStep::apply(light) },
             { "between two copies", copy, otherCopy, AppearanceStep::apply(darkGraphite) },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AppearanceStep::from(c.leaving, c.entering), c.expected);
    }
    // With true nothing is remembered. With false the choice survives the quit, so the next start
    // can compare against it.
    EXPECT_EQ(AppearanceStep::rememberedAfterQuit(studio, true), std::nullopt);
    EXPECT_EQ(AppearanceStep::rememberedAfterQuit(studio, false), studio);
}

TEST(AppearanceChoice, ModeChanges)
{
    // In these rows a switch is planned only when the first value differs from the second and the
    // third agrees with the second.
    EXPECT_EQ(ModeChange::plan(false, true, true), ModeChange::switchTo(true, true));
    EXPECT_EQ(ModeChange::plan(true, false, false), ModeChange::switchTo(false, false));
    EXPECT_EQ(ModeChange::plan(true, true, true), ModeChange::none());
    EXPECT_EQ(ModeChange::plan(false, true, false), ModeChange::none());
}

TEST(AppearanceChoice, QuietMoment)
{
    using AppearanceQuietMoment::waits;
    // The first flag picks the number that counts: with true the last one must reach 20, with
    // false the middle one must reach 1.5. Both limits themselves no longer wait.
    EXPECT_TRUE(waits(true, 0, 19.9));
    EXPECT_FALSE(waits(true, 0, 20));
    EXPECT_TRUE(waits(false, 1.4, 0));
    EXPECT_FALSE(waits(false, 1.5, 0));
}
