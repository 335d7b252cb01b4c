#pragma once

#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <cstdint>
#include <string>
#include <vector>

// What composing a scene gives the view: a backdrop and the placements of
// everything that moves. Never stored, so no JSON form. Positions are
// backdrop pixels, y downward; a phase is a fraction of the element's cycle.
namespace tavras {

struct TwinklingStar {
    std::int64_t x = 0;
    std::int64_t y = 0;
    RGBAColor color;
    // Drawn as the scene's sparkle frame centred on (x, y).
    bool isSparkle = false;
    double period = 0;
    double phase = 0;

    bool operator==(TwinklingStar const&) const = default;
};

struct CloudPlacement {
    std::string frame;
    // Row of the cloud's vertical centre.
    std::int64_t y = 0;
    double startProgress = 0;

    bool operator==(CloudPlacement const&) const = default;
};

struct DrifterPlacement {
    // Index of the scene's drifters entry.
    std::int64_t group = 0;
    std::int64_t frameIndex = 0;
    // A row for left/right travel, a column for up/down travel.
    std::int64_t lane = 0;
    double startProgress = 0;
    double speed = 1;
    double swayPhase = 0;

    bool operator==(DrifterPlacement const&) const = default;
};

struct ShimmerPlacement {
    // Left column of the streak.
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t length = 1;
    RGBAColor color;
    double period = 0;
    double phase = 0;

    bool operator==(ShimmerPlacement const&) const = default;
};

// A pre-painted picture animated as one layer; (x, y) is where its top-left
// corner sits on the backdrop, possibly outside it.
struct PixelOverlay {
    PixelCanvas canvas;
    std::int64_t x = 0;
    std::int64_t y = 0;
    double period = 0;
    double phase = 0;
    // Backdrop pixels each way; 0 for overlays that do not sway.
    double sway = 0;

    bool operator==(PixelOverlay const&) const = default;
};

struct GlowPulse {
    double centerX = 0;
    double centerY = 0;
    double radius = 0;
    RGBAColor color;
    double period = 0;

    bool operator==(GlowPulse const&) const = default;
};

struct BeamPlacement {
    double x = 0;
    double y = 0;
    RGBAColor color;
    std::int64_t length = 1;
    double spread = 0;
    double period = 0;

    bool operator==(BeamPlacement const&) const = default;
};

struct SmokePlacement {
    double x = 0;
    double y = 0;
    RGBAColor color;
    std::int64_t puffs = 0;
    double rise = 0;
    double period = 0;

    bool operator==(SmokePlacement const&) const = default;
};

// Compared field by field where needed; it has no equality of its own.
struct SkyComposition {
    PixelCanvas backdrop;
    std::vector<TwinklingStar> twinklingStars;
    std::vector<CloudPlacement> clouds;
    std::vector<PixelOverlay> auroraBands;
    std::vector<PixelOverlay> lightRays;
    std::vector<ShimmerPlacement> shimmers;
    std::vector<DrifterPlacement> drifters;
    std::vector<GlowPulse> glows;
    std::vector<BeamPlacement> beams;
    std::vector<SmokePlacement> smoke;

    // Whether anything beside the backdrop needs animating.
    bool moves() const
    {
        return !twinklingStars.empty() || !clouds.empty() || !auroraBands.empty() || !lightRays.empty() || !shimmers.empty()
            || !drifters.empty() || !glows.empty() || !beams.empty() || !smoke.empty();
    }
};

}
