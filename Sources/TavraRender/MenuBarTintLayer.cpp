/*
 * Builds the tint layer in one of two forms, chosen by whether the style returns gradient stops.
 */
#include "TavraRender/MenuBarTintLayer.hpp"

#include "Platform/Layers/GradientLayer.hpp"

namespace tavras::MenuBarTintLayer {

namespace {

// Maps channels from 0 to 255 onto 0 to 1, alpha included, so 51 becomes 0.2.
platform::GraphicsColor srgb(RGBAColor const& color)
{
    return { color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0 };
}

}

std::shared_ptr<platform::Layer> make(MenuBarStyle const& style)
{
    auto const stops = style.gradientStops();
    if (!stops) {
        auto layer = platform::Layer::make();
        layer->setBackgroundColor(srgb(style.color));
        return layer;
    }
    auto gradient = platform::GradientLayer::make();
    auto const a = axis(style.tintDirection);
    gradient->setStartPoint({ a.startX, a.startY });
    gradient->setEndPoint({ a.endX, a.endY });
    // Both lists are filled in step, so a colour and its location share the same index.
    std::vector<platform::GraphicsColor> colors;
    std::vector<double> locations;
    for (auto const& stop : *stops) {
        colors.push_back(srgb(stop.color));
        locations.push_back(stop.location);
    }
    gradient->setColors(std::move(colors));
    gradient->setLocations(std::move(locations));
    return gradient;
}

}
