#pragma once

#include "Platform/Image.hpp"
#include "TavraRender/Sprite.hpp"

namespace tavras {

// The effects view's own particle pictures; each named picture is drawn once
// per process, the raindrops on every call.
namespace EffectParticleImages {

    // The direction of the streak's axis from tail to head.
    inline constexpr double streakAngle = -0.34447391523828325;
    // The direction of falling cells.
    inline constexpr double down = -1.5707963267948966;

    platform::ImageHandle const& softDot();
    Sprite const& grain();
    Sprite const& seed();
    Sprite const& streak();

    enum class Raindrop { small, large };
    Sprite raindrop(Raindrop size);

}

}
