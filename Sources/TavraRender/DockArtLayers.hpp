#pragma once

#include "Platform/GraphicsColor.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <memory>
#include <optional>

namespace tavras::dockart {

// A shape layer as the Dock's art draws them: at the origin of its parent,
// round joins and caps, the given fill (none for nothing) and no stroke
// unless one is given.
std::shared_ptr<platform::ShapeLayer> shape(platform::Path path, std::optional<platform::GraphicsColor> fill,
    std::optional<platform::GraphicsColor> stroke = std::nullopt, double lineWidth = 1);

// A plain layer of zero size whose sublayers draw about its position.
std::shared_ptr<platform::Layer> holder(platform::Point position = {});

// The colour's red, green and blue at another alpha, out of 255.
platform::GraphicsColor withAlpha(RGBAColor color, double alpha255);

platform::Path circle(platform::Point center, double radius);

// A glint about the origin: arms of length `arm` drawn in by quadratic curves
// whose controls sit `pinch` out on the diagonals.
platform::Path fourPointedStar(double arm, double pinch);

}
