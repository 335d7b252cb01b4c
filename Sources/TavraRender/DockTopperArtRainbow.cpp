/*
 * Draws a rainbow as six stroked half-ellipses with two pale rims, its feet hidden by clouds. The
 * flag chooses between an arc across the whole glass and a small one near the left end with an
 * extra cloud at the right; the rest follows from the radii, the centre and the band width settled
 * at the start. Clouds are pushed last because they have to cover the ends of the arc. Nothing
 * here is random or animated.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/Layers/GradientLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"

#include <algorithm>
#include <array>
#include <numbers>

namespace tavras {

using platform::GraphicsColor;
using platform::Path;
using platform::Point;

namespace {

// The upper half of an ellipse of radii (rx, ry) about a point.
Path halfEllipse(Point centre, double rx, double ry)
{
    // Scaling the path instead of a layer keeps the stroke equally wide all round. The scaling
    // must come before the move, or the centre would be scaled as well.
    Path unit;
    unit.addArc({ 0, 0 }, 1, 0, std::numbers::pi, false);
    return unit.transformed(platform::AffineTransform::scaling(rx, ry).concatenating(platform::AffineTransform::translation(centre.x, centre.y)));
}

// A cloud standing on the middle of its flat bottom: its body, then its outline.
std::array<std::shared_ptr<platform::Layer>, 2> cloud(double w, Point at, double h)
{
    auto const [x, y] = at;
    Path outline;
    outline.addRoundedRect({ x - (0.46 * w), y, 0.92 * w, 0.26 * w }, 0.13 * w, 0.13 * w);
    outline.addEllipse({ x - (0.46 * w), y + (0.01 * w), 0.38 * w, 0.38 * w });
    outline.addEllipse({ x - (0.3 * w), y + (0.04 * w), 0.52 * w, 0.52 * w });
    outline.addEllipse({ x + (0.03 * w), y + (0.01 * w), 0.4 * w, 0.4 * w });
    auto const box = outline.boundingBox().insetBy(-1, -1);
    auto body = platform::GradientLayer::make();
    body->setFrame(box);
    body->setColors({ { 0.8, 0.84, 0.96, 1 }, { 0.97, 0.98, 1.0, 1 }, { 1, 1, 1, 1 } });
    body->setLocations({ 0, 0.5, 1 });
    // A mask is placed in its layer's own coordinates, so the outline is moved by the box's
    // corner. The line below keeps the outline where it was.
    body->setMask(dockart::shape(outline.transformed(platform::AffineTransform::translation(-box.x, -box.y)), GraphicsColor { 0, 0, 0, 1 }));
    auto line = dockart::shape(outline, std::nullopt, GraphicsColor { 0.55, 0.62, 0.8, 0.6 }, std::max(0.012 * h, 0.6));
    return { body, line };
}

}

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::rainbow(bool over) const
{
    double const h = glass.height, r = cornerRadius;
    // With h of 100 and r of 20, m is 60, so the wide arc on a glass 1000 across is 976 wide and
    // leaves 12 free on each side.
    double const m = std::max(0.6 * h, 1.25 * r);
    double const W = over ? glass.width - (0.4 * m) : 2.4 * h;
    double const left = over ? glass.minX() + (0.2 * m) : glass.minX() + (0.7 * m);
    double const ry = over ? 0.85 * h : 0.6 * h;
    double const rx = W / 2, cx = left + rx, y0 = glass.maxY() + (0.02 * h), b = 0.05 * h;
    constexpr std::array<RGBAColor, 6> bands { { { 0xFF, 0x60, 0x60, 255 }, { 0xFF, 0xA8, 0x4C, 255 }, { 0xFF, 0xDE, 0x58, 255 },
        { 0x6C, 0xCE, 0x76, 255 }, { 0x54, 0xA4, 0xFA, 255 }, { 0xA4, 0x74, 0xEC, 255 } } };
    std::vector<std::shared_ptr<platform::Layer>> result;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // The bands' centre lines lie 0.5 b, 1.5 b and so on to 5.5 b inside the outer edge. A
        // stroke of 1.08 b makes neighbours overlap slightly, so no seam shows between them.
        double const inset = (static_cast<double>(i) + 0.5) * b;
        auto band = dockart::shape(halfEllipse({ cx, y0 }, rx - inset, ry - inset), std::nullopt, dockart::withAlpha(bands[i], 235), 1.08 * b);
        band->setName("band");
        result.push_back(band);
    }
    for (double inset : { 0.0, 6 * b })
        result.push_back(dockart::shape(halfEllipse({ cx, y0 }, rx - inset, ry - inset), std::nullopt, GraphicsColor { 1, 1, 1, 0.45 }, std::max(0.01 * h, 0.5)));
    // Half of the six bands' width, so each cloud is centred on the foot it covers.
    double const foot = rx - (3 * b);
    auto add = [&](std::array<std::shared_ptr<platform::Layer>, 2> const& parts) { result.insert(result.end(), parts.begin(), parts.end()); };
    add(cloud(0.95 * h, { cx - foot, glass.maxY() - (0.03 * h) }, h));
    add(cloud(over ? 0.95 * h : 0.62 * h, { cx + foot, glass.maxY() - (0.03 * h) }, h));
    if (!over)
        add(cloud(0.55 * h, { glass.maxX() - m, glass.maxY() + (0.22 * h) }, h));
    return result;
}

}
