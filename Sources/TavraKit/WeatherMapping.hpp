#pragma once

#include "TavraKit/EffectLayer.hpp"
#include "TavraKit/WeatherCondition.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Forecast symbol codes ("lightrainshowers_day", "fog") turned into a
// condition, an English summary and the effects that show it.
namespace WeatherMapping {

    // The effect kinds that weather decides.
    std::set<EffectKind> const& skyKinds();

    // Trimmed, lower-cased and cut before the first "_".
    std::string baseSymbol(std::string_view symbol);
    std::optional<WeatherCondition> condition(std::string_view symbol);
    std::optional<std::string> summary(std::string_view symbol);
    std::vector<EffectLayer> effects(WeatherCondition const& condition);
    std::vector<EffectLayer> effects(std::string_view symbol);
    // Each weather layer raises the first base layer of its kind or is appended.
    std::vector<EffectLayer> merge(std::vector<EffectLayer> base, std::vector<EffectLayer> const& weather);
    // Live weather, even an empty list, replaces the scene's own effects.
    std::vector<EffectLayer> desktopEffects(std::vector<EffectLayer> const& scene, std::optional<std::vector<EffectLayer>> const& liveWeather,
        std::vector<EffectLayer> const& holiday);

}

}
