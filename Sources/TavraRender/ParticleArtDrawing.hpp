#pragma once

// The frame every particle picture is drawn in; shared by the ParticleArt
// sources and the effects view's own particle images.

#include "Platform/DrawingContext.hpp"
#include "TavraRender/LeafKind.hpp"
#include "TavraRender/Sprite.hpp"

#include <functional>
#include <vector>

namespace tavras::particleart {

// A canvas of the given points at `scale` pixels a point (pixel sizes round
// up), y up from the lower-left corner, round caps and joins.
Sprite draw(platform::Size canvas, double scale, std::function<void(platform::DrawingContext&)> const& steps);

// A radial gradient from the circle (c, 0) to the circle (c, r).
void radial(platform::DrawingContext& context, platform::Point center, double radius, std::vector<platform::GradientStop> const& stops);

platform::Path ellipse(platform::Rect in);
platform::Path circle(platform::Point center, double radius);

// A shadow of `blur` points around what follows, whatever the scale.
void glow(platform::DrawingContext& context, double blur, platform::GraphicsColor color);

platform::GraphicsColor gray(double level, double alpha = 1);
platform::GraphicsColor rgb(double red, double green, double blue, double alpha = 1);
platform::GraphicsColor withAlpha(platform::GraphicsColor color, double alpha);
// a + (b − a)·t per channel, keeping a's alpha.
platform::GraphicsColor mix(platform::GraphicsColor a, platform::GraphicsColor b, double t);

// A leaf's outline in the unit square, stalk at the bottom middle, with the
// tips its veins run to; the first tip is where they meet or start.
struct LeafOutline {
    platform::Path path;
    std::vector<platform::Point> tips;
};
LeafOutline leafOutline(LeafKind kind);

}
