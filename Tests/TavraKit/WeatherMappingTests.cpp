/*
 * Checks the path from a weather symbol to what is drawn on the desktop. A symbol is parsed into a
 * condition, which also yields a summary text and a list of effect layers with intensities; a
 * symbol that can't be parsed yields no condition, no summary and no layers. Layer lists are then
 * merged, or combined with the scene's own effects to give the final list. Layer order matters
 * throughout, since the helper compares lists position by position.
 */
#include "TavraKit/WeatherMapping.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Condition = WeatherCondition;
using K = EffectKind;

namespace {

// Must return void for ASSERT_EQ to compile. A failed size check leaves only this helper, not the
// calling test, and keeps the loop from indexing past the shorter list.
void expectLayers(std::vector<EffectLayer> const& actual, std::vector<EffectLayer> const& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << i;
        // Intensities may be products of factors, so they are compared with a few rounding steps
        // of tolerance instead of bit for bit.
        EXPECT_DOUBLE_EQ(actual[i].intensity, expected[i].intensity) << i;
    }
}

}

TEST(WeatherMapping, ReadsSymbols)
{
    struct Case {
        char const* symbol;
        std::optional<Condition> condition;
        std::optional<std::string> summary;
        std::vector<EffectLayer> effects;
    };
    using P = Condition::Precipitation;
    using S = Condition::Strength;
    // Surrounding blanks, letter case and the part after the underscore are ignored, so "
    // ClearSky_Night\n" reads as clear. The double s in "lightssleetshowersandthunder" is accepted
    // beside the single s of "lightsleet". Sleet gives two layers, rain before snow. Thunder
    // strengthens them: heavy sleet goes from 0.6 and 0.51 to 0.7 and 0.6. Strength belongs to
    // precipitation only, so "heavyfog" is unknown, and thunder needs its "and", so "rainthunder"
    // is too.
    for (auto const& c : std::vector<Case> {
             { "  ClearSky_Night\n", Condition { .sky = Condition::Sky::clear }, "Clear sky", {} },
             { "fair_day", Condition { .sky = Condition::Sky::fair }, "Fair", {} },
             { "partlycloudy", Condition { .sky = Condition::Sky::partlyCloudy }, "Partly cloudy", { { K::clouds, 0.35 } } },
             { "cloudy", Condition { .sky = Condition::Sky::cloudy }, "Cloudy", { { K::clouds, 0.7 } } },
             { "FOG_polartwilight", Condition { .sky = Condition::Sky::fog }, "Fog", { { K::fog, 0.6 } } },
             { "lightssleetshowersandthunder_day", Condition { P::sleet, S::light, true, true }, "Light sleet showers and thunder",
                 { { K::rain, 0.42 }, { K::snow, 0.36 } } },
             { "lightssnowshowers", Condition { P::snow, S::light, true, false }, "Light snow showers", { { K::snow, 0.35 } } },
             { "heavyrainandthunder", Condition { P::rain, S::heavy, false, true }, "Heavy rain and thunder", { { K::rain, 1.0 } } },
             { "rainshowers", Condition { P::rain, S::normal, true, false }, "Rain showers", { { K::rain, 0.6 } } },
             { "lightsnow", Condition { P::snow, S::light, false, false }, "Light snow", { { K::snow, 0.35 } } },
             { "snow", Condition { P::snow, S::normal, false, false }, "Snow", { { K::snow, 0.6 } } },
             { "heavysleetandthunder", Condition { P::sleet, S::heavy, false, true }, "Heavy sleet and thunder", { { K::rain, 0.7 }, { K::snow, 0.6 } } },
             { "sleet", Condition { P::sleet, S::normal, false, false }, "Sleet", { { K::rain, 0.42 }, { K::snow, 0.36 } } },
             { "heavysleet", Condition { P::sleet, S::heavy, false, false }, "Heavy sleet", { { K::rain, 0.6 }, { K::snow, 0.51 } } },
             { "lightsleet", Condition { P::sleet, S::light, false, false }, "Light sleet", { { K::rain, 0.24 }, { K::snow, 0.21 } } },
             { "heavyfog", std::nullopt, std::nullopt, {} },
             { "drizzle", std::nullopt, std::nullopt, {} },
             { "", std::nullopt, std::nullopt, {} },
             { "_day", std::nullopt, std::nullopt, {} },
             { "partlycloudyshowers", std::nullopt, std::nullopt, {} },
             { "rainthunder", std::nullopt, std::nullopt, {} },
         }) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(WeatherMapping::condition(c.symbol), c.condition);
        EXPECT_EQ(WeatherMapping::summary(c.symbol), c.summary);
        expectLayers(WeatherMapping::effects(c.symbol), c.effects);
    }
}

TEST(WeatherMapping, StrengthsAreOrderedByRawValue)
{
    using S = Condition::Strength;
    EXPECT_LT(S::light, S::normal);
    EXPECT_LT(S::normal, S::heavy);
    // Raw values run up to 2 for heavy; 3 is out of range and gives nothing instead of an invalid
    // enumerator.
    EXPECT_EQ(strengthFromRawValue(2), S::heavy);
    EXPECT_EQ(strengthFromRawValue(3), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<Condition::Sky>("partlyCloudy"), Condition::Sky::partlyCloudy);
    // Raw values are case-sensitive, unlike weather symbols, where "partlycloudy" is the accepted
    // spelling.
    EXPECT_EQ(platform::fromRawValue<Condition::Sky>("partlycloudy"), std::nullopt);
    EXPECT_EQ(WeatherMapping::skyKinds(), (std::set<EffectKind> { K::rain, K::snow, K::fog, K::clouds }));
}

TEST(WeatherMapping, MergesAndChoosesDesktopEffects)
{
    // For a kind in both lists the larger intensity wins, so snow stays 0.5 against 0.3. Kinds
    // keep the order of first appearance, with new ones from the second list at the end.
    expectLayers(WeatherMapping::merge({ { K::snow, 0.5 }, { K::fog, 0.2 } }, { { K::snow, 0.3 }, { K::rain, 0.6 } }),
        { { K::snow, 0.5 }, { K::fog, 0.2 }, { K::rain, 0.6 } });
    expectLayers(WeatherMapping::merge({ { K::snow, 0.1 } }, { { K::snow, 0.3 } }), { { K::snow, 0.3 } });

    std::vector<EffectLayer> const scene { { K::snow, 0.4 } };
    // An empty weather list is still an answer and replaces the scene's snow with nothing; only a
    // missing list falls back to the scene.
    expectLayers(WeatherMapping::desktopEffects(scene, std::vector<EffectLayer> {}, {}), {});
    expectLayers(WeatherMapping::desktopEffects(scene, std::nullopt, {}), { { K::snow, 0.4 } });
    // Layers of zero intensity are dropped from the result: rain and sand vanish, while fog from
    // the weather comes before hearts from the third list.
    expectLayers(WeatherMapping::desktopEffects({ { K::snow, 0 } }, { { { K::rain, 0 }, { K::fog, 0.3 } } }, { { K::hearts, 0.5 }, { K::sand, 0 } }),
        { { K::fog, 0.3 }, { K::hearts, 0.5 } });
}
