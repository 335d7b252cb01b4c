#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "TavraKit/FireworkSchedule.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace tavras {

// Fireworks as a container of launchers, each an emitter that plays its own
// seeded schedule in an endless loop; nothing runs per frame.
namespace FireworksLayer {

    inline constexpr int paletteCount = 6;
    inline constexpr int shellsPerLauncher = 5;

    struct Launchers {
        int count = 0;
        double meanGap = 0;

        bool operator==(Launchers const&) const = default;
    };
    // Wider areas get more launchers at about the same mean gap.
    Launchers launchers(platform::Size area);

    // Each launcher's seed; from the system's random source when live, so every build looks different.
    using Seeds = std::function<std::uint64_t()>;
    std::uint64_t systemSeed();

    // The area grown by `margin` on every side, so shells start below the visible bottom.
    std::shared_ptr<platform::Layer> make(platform::Size area, double margin, bool calm, Seeds const& seeds = systemSeed);
    std::shared_ptr<platform::EmitterLayer> launcher(FireworkSchedule const& schedule, platform::Size area, double margin, bool calm);

    // Switches whole launchers on or off: 0 stops all, any strength keeps at least one.
    void setStrength(float strength, platform::Layer& layer);

}

}
