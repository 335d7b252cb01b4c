/*
 * Takes forecast symbols apart and turns them into a condition, a short English summary and effect
 * layers. Every symbol goes through condition(), which cleans it with baseSymbol() and then
 * matches a sky or peels off strength, thunder and showers until the precipitation is left.
 * summary() and effects() work from that condition, and an unknown symbol gives no summary and no
 * effects. desktopEffects() comes last, combining the scene or the live weather with the holiday
 * layers.
 */
#include "TavraKit/WeatherMapping.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tavras {

namespace {

    using Sky = WeatherCondition::Sky;
    using Precipitation = WeatherCondition::Precipitation;
    using Strength = WeatherCondition::Strength;

    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

    // Shortens the caller's view only when the suffix is there, and the result tells whether it
    // was.
    bool dropSuffix(std::string_view& text, std::string_view suffix)
    {
        if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix)
            return false;
        text.remove_suffix(suffix.size());
        return true;
    }

    double hundredths(double value) { return std::round(value * 100) / 100; }

}

std::set<EffectKind> const& WeatherMapping::skyKinds()
{
    static std::set<EffectKind> const kinds { EffectKind::rain, EffectKind::snow, EffectKind::fog, EffectKind::clouds };
    return kinds;
}

std::string WeatherMapping::baseSymbol(std::string_view symbol)
{
    std::string result = platform::lowercased(platform::trimmed(symbol));
    // Drops variants of the same weather: "clearsky_night" becomes "clearsky".
    if (auto underscore = result.find('_'); underscore != std::string::npos)
        result.erase(underscore);
    return result;
}

std::optional<WeatherCondition> WeatherMapping::condition(std::string_view symbol)
{
    std::string const base = baseSymbol(symbol);
    static constexpr std::array<std::pair<std::string_view, Sky>, 5> skies { {
        { "clearsky", Sky::clear },
        { "fair", Sky::fair },
        { "partlycloudy", Sky::partlyCloudy },
        { "cloudy", Sky::cloudy },
        { "fog", Sky::fog },
    } };
    // A sky code has to match as a whole; it carries no strength, showers or thunder.
    for (auto const& [code, sky] : skies) {
        if (base == code)
            return WeatherCondition { .sky = sky };
    }

    // A view into base, cut from both ends without copying, so base has to outlive it.
    std::string_view rest = base;
    Strength strength = Strength::normal;
    // The forecast vocabulary writes some light sleet and light snow codes with a double s.
    if (startsWith(rest, "lightssleet") || startsWith(rest, "lightssnow")) {
        strength = Strength::light;
        // Six characters take the extra s along: "lightssnow" leaves "snow". This case has to come
        // before the plain "light" one, which would leave "ssnow" and make the symbol unknown.
        rest.remove_prefix(6);
    } else if (startsWith(rest, "light")) {
        strength = Strength::light;
        rest.remove_prefix(5);
    } else if (startsWith(rest, "heavy")) {
        strength = Strength::heavy;
        rest.remove_prefix(5);
    }
    // Thunder stands last in the code and has to go first: "rainshowersandthunder" becomes
    // "rainshowers", then "rain". In the other order "showers" would not be at the end and would
    // stay in the rest.
    bool const thunder = dropSuffix(rest, "andthunder");
    bool const showers = dropSuffix(rest, "showers");
    // What remains has to be exactly a precipitation word; anything left over makes the whole
    // symbol unknown.
    auto precipitation = platform::fromRawValue<Precipitation>(rest);
    if (!precipitation)
        return std::nullopt;
    return WeatherCondition { .precipitation = precipitation, .strength = strength, .isShowers = showers, .hasThunder = thunder };
}

std::optional<std::string> WeatherMapping::summary(std::string_view symbol)
{
    auto found = condition(symbol);
    if (!found)
        return std::nullopt;
    if (!found->precipitation) {
        switch (found->sky.value_or(Sky::clear)) {
        case Sky::clear: return "Clear sky";
        case Sky::fair: return "Fair";
        case Sky::partlyCloudy: return "Partly cloudy";
        case Sky::cloudy: return "Cloudy";
        case Sky::fog: return "Fog";
        }
    }
    // Built in lower case from left to right: "heavysnowshowersandthunder" becomes "heavy snow
    // showers and thunder", with the capital added at the end.
    std::string text;
    if (found->strength == Strength::light)
        text = "light ";
    else if (found->strength == Strength::heavy)
        text = "heavy ";
    text += platform::rawValue(*found->precipitation);
    if (found->isShowers)
        text += " showers";
    if (found->hasThunder)
        text += " and thunder";
    // The text is never empty here and begins with a lower-case ASCII letter, from a strength or a
    // precipitation word, which this arithmetic relies on.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::vector<EffectLayer> WeatherMapping::effects(WeatherCondition const& condition)
{
    if (!condition.precipitation) {
        switch (condition.sky.value_or(Sky::clear)) {
        case Sky::clear:
        case Sky::fair: return {};
        case Sky::partlyCloudy: return { { EffectKind::clouds, 0.35 } };
        case Sky::cloudy: return { { EffectKind::clouds, 0.7 } };
        case Sky::fog: return { { EffectKind::fog, 0.6 } };
        }
        return {};
    }
    // Indexed by strength, moved up one step by thunder: light rain gives 0.35, light rain with
    // thunder 0.6 like normal rain, and heavy rain with thunder reaches the fourth entry, 1.0.
    static constexpr std::array<double, 4> intensities { 0.35, 0.6, 0.85, 1.0 };
    double const i = intensities[static_cast<std::size_t>(rawValue(condition.strength) + (condition.hasThunder ? 1 : 0))];
    switch (*condition.precipitation) {
    case Precipitation::rain: return { { EffectKind::rain, i } };
    case Precipitation::snow: return { { EffectKind::snow, i } };
    // Sleet is shown as weaker rain and snow together: at normal strength 0.6 gives rain 0.42 and
    // snow 0.36. Rounding keeps floating-point remainders out of the stored intensities.
    case Precipitation::sleet: return { { EffectKind::rain, hundredths(0.7 * i) }, { EffectKind::snow, hundredths(i * 0.6) } };
    }
    return {};
}

std::vector<EffectLayer> WeatherMapping::effects(std::string_view symbol)
{
    auto found = condition(symbol);
    return found ? effects(*found) : std::vector<EffectLayer> {};
}

std::vector<EffectLayer> WeatherMapping::merge(std::vector<EffectLayer> base, std::vector<EffectLayer> const& weather)
{
    for (auto const& layer : weather) {
        auto same = std::find_if(base.begin(), base.end(), [&](EffectLayer const& own) { return own.kind == layer.kind; });
        if (same != base.end())
            same->intensity = std::max(same->intensity, layer.intensity);
        else
            base.push_back(layer);
    }
    return base;
}

std::vector<EffectLayer> WeatherMapping::desktopEffects(std::vector<EffectLayer> const& scene, std::optional<std::vector<EffectLayer>> const& liveWeather,
    std::vector<EffectLayer> const& holiday)
{
    // Holiday layers are merged in whether the base is the scene or the live weather.
    auto merged = merge(liveWeather ? *liveWeather : scene, holiday);
    // The negated test removes a NaN intensity along with zero and negative ones.
    std::erase_if(merged, [](EffectLayer const& layer) { return !(layer.intensity > 0); });
    return merged;
}

}
