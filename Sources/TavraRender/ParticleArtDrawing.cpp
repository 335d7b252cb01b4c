/*
 * Sets up the canvas for a picture and supplies small helpers for paths, gradients, glows and
 * colours. draw creates the bitmap, runs the caller's steps on it at once and wraps the result as
 * a sprite, whose image is null when no bitmap could be made.
 */
#include "TavraRender/ParticleArtDrawing.hpp"

#include <cmath>
#include <limits>

namespace tavras::particleart {

using namespace platform;

Sprite draw(Size canvas, double scale, std::function<void(DrawingContext&)> const& steps)
{
    // A hair below the product so that 31/3 points at scale 3 stay 31 pixels.
    double const width = std::ceil((canvas.width * scale) - 1e-9);
    double const height = std::ceil((canvas.height * scale) - 1e-9);
    // The negated test also turns away NaN, and the upper bound keeps the casts to int in range.
    if (!(width >= 1 && height >= 1 && width <= std::numeric_limits<int>::max() && height <= std::numeric_limits<int>::max()))
        return { nullptr, scale };
    auto context = DrawingContext::bitmap(static_cast<int>(width), static_cast<int>(height));
    if (!context)
        return { nullptr, scale };
    context->scale(scale, scale);
    context->setLineCap(LineCap::round);
    context->setLineJoin(LineJoin::round);
    steps(*context);
    return { context->makeImage(scale), scale };
}

void radial(DrawingContext& context, Point center, double radius, std::vector<GradientStop> const& stops)
{
    context.drawRadialGradient(stops, center, 0, center, radius);
}

Path ellipse(Rect in)
{
    Path path;
    path.addEllipse(in);
    return path;
}

Path circle(Point center, double radius) { return ellipse({ center.x - radius, center.y - radius, 2 * radius, 2 * radius }); }

void glow(DrawingContext& context, double blur, GraphicsColor color)
{
    // The transform's a turns points into pixels, so a blur of 1 at scale 3 becomes 3. Call this
    // before rotating or squeezing, as either changes a.
    context.setShadow({ 0, 0 }, blur * context.currentTransform().a, color);
}

GraphicsColor gray(double level, double alpha) { return { level, level, level, alpha }; }
GraphicsColor rgb(double red, double green, double blue, double alpha) { return { red, green, blue, alpha }; }

GraphicsColor withAlpha(GraphicsColor color, double alpha)
{
    color.alpha = alpha;
    return color;
}

// t is not clamped; 0 gives a, and 1 gives b's colour.
GraphicsColor mix(GraphicsColor a, GraphicsColor b, double t)
{
    return { a.red + ((b.red - a.red) * t), a.green + ((b.green - a.green) * t), a.blue + ((b.blue - a.blue) * t), a.alpha };
}

}
