/*
 * Small builders for the layers, colours and paths from which drawn art is put together.
 */
#include "TavraRender/DockArtLayers.hpp"

#include "TavraRender/ColorBridge.hpp"

namespace tavras::dockart {

std::shared_ptr<platform::ShapeLayer> shape(platform::Path path, std::optional<platform::GraphicsColor> fill,
    std::optional<platform::GraphicsColor> stroke, double lineWidth)
{
    auto layer = platform::ShapeLayer::make();
    layer->setPath(std::move(path));
    layer->setFillColor(fill);
    layer->setStrokeColor(stroke);
    layer->setLineWidth(lineWidth);
    layer->setLineJoin(platform::LineJoin::round);
    layer->setLineCap(platform::LineCap::round);
    return layer;
}

std::shared_ptr<platform::Layer> holder(platform::Point position)
{
    auto layer = platform::Layer::make();
    layer->setPosition(position);
    return layer;
}

platform::GraphicsColor withAlpha(RGBAColor color, double alpha255)
{
    // The given alpha replaces the colour's own and is not clamped: 51 becomes 0.2.
    auto c = cgColor(color);
    c.alpha = alpha255 / 255;
    return c;
}

platform::Path circle(platform::Point center, double radius)
{
    return platform::Path::ellipse({ center.x - radius, center.y - radius, 2 * radius, 2 * radius });
}

// Each side passes through a/4 + p/2 on both axes at its middle. With a = 8 and p = 1 that is
// (2.5, 2.5), where a straight side would pass (4, 4); p = a/2 gives straight sides, and a smaller
// p draws them inward.
platform::Path fourPointedStar(double a, double p)
{
    platform::Path path;
    path.moveTo({ 0, a });
    path.quadCurveTo({ p, p }, { a, 0 });
    path.quadCurveTo({ p, -p }, { 0, -a });
    path.quadCurveTo({ -p, -p }, { -a, 0 });
    path.quadCurveTo({ -p, p }, { 0, a });
    path.closeSubpath();
    return path;
}

}
