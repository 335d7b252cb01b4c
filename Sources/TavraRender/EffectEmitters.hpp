#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "TavraKit/EffectLayer.hpp"

#include <memory>
#include <vector>

namespace tavras {

// The particle emitter of each particle effect kind, sized around a view of
// the given bounds. Fog, clouds and fireworks are built elsewhere.
namespace EffectEmitters {

    // The emitter reaches this far past every edge of the view.
    inline constexpr double margin = 40;
    // The longest head start an emitter gets, so the screen is already filled.
    inline constexpr double longestHeadStart = 90;

    // Every birth rate is a multiple of this width-dependent unit.
    float density(double width);

    std::shared_ptr<platform::EmitterLayer> makeEmitter(EffectKind kind, platform::Size view);

    enum class Foliage { petals, leaves };

    std::vector<platform::EmitterCell> snowCells(float rate, double crossing);
    std::vector<platform::EmitterCell> rainCells(float rate, double crossing);
    std::vector<platform::EmitterCell> foliageCells(Foliage foliage, float rate, double crossing);
    platform::EmitterCell bubbleCell(float rate, double crossing);
    platform::EmitterCell heartCell(float rate);
    platform::EmitterCell emberCell(float rate, double crossing);
    platform::EmitterCell streakCell(float rate, platform::Size view);
    platform::EmitterCell seedCell(float rate, double width);
    // "grain" then "haze".
    std::vector<platform::EmitterCell> sandCells(float rate, double width);

    // Three copies with a third of the birth rate each, pushed left, not and right.
    std::vector<platform::EmitterCell> drifting(platform::EmitterCell const& cell, double x);
    platform::BasicAnimation swaying(double x);

}

}
