/*
 * Turns leaf and petal outlines into small layer trees: an edged body, a lighter upper half, then
 * a blush for a petal or veins for a leaf. One outline serves both body and sheen, so their shapes
 * match. Measures are fractions of the length, except that line widths have a floor of half a
 * point. A separate helper sizes a layer by its bitmap's pixels.
 */
#include "TavraRender/DockLeafArt.hpp"

#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

using platform::Path;
using platform::Point;

namespace {

// The five lobes of a maple leaf as (angle, reach).
constexpr std::array<std::array<double, 2>, 5> mapleLobes { { { -1.45, 0.52 }, { -0.75, 0.72 }, { 0, 0.92 }, { 0.75, 0.72 }, { 1.45, 0.52 } } };

// Walks the lobes from the lower side to the upper one, with a shoulder on both sides of a tip and
// a notch halfway to the next lobe. Reaches are measured from c in units of u, so the middle tip
// lands at 0.32 L + 0.92 × 0.75 L = 1.01 L.
Path mapleOutline(double L)
{
    Point const c { 0.32 * L, 0 };
    double const u = 0.75 * L;
    auto at = [&](double a, double r) { return Point { c.x + (r * u * std::cos(a)), c.y + (r * u * std::sin(a)) }; };
    Path path;
    path.moveTo({ 0.12 * L, 0 });
    path.lineTo(at(-2.2, 0.22));
    for (std::size_t i = 0; i < mapleLobes.size(); ++i) {
        auto const [a, r] = mapleLobes[i];
        path.lineTo(at(a - 0.2, 0.62 * r));
        path.lineTo(at(a, r));
        path.lineTo(at(a + 0.2, 0.62 * r));
        if (i + 1 < mapleLobes.size())
            path.lineTo(at((a + mapleLobes[i + 1][0]) / 2, 0.34 * r));
    }
    path.lineTo(at(2.2, 0.22));
    path.lineTo({ 0.12 * L, 0 });
    // The stem is its own thin wedge and runs to 0.14 L, past the blade's start at 0.12 L, so no
    // gap shows between them.
    path.moveTo({ 0, 0 });
    path.lineTo({ 0.14 * L, 0.012 * L });
    path.lineTo({ 0.14 * L, -0.012 * L });
    path.closeSubpath();
    return path;
}

}

Path DockLeafArt::outline(Kind kind, double L)
{
    Path path;
    switch (kind) {
    case Kind::oval:
        path.moveTo({ 0, 0 });
        path.curveTo({ 0.25 * L, 0.42 * L }, { 0.75 * L, 0.3 * L }, { L, 0 });
        path.curveTo({ 0.75 * L, -0.3 * L }, { 0.25 * L, -0.42 * L }, { 0, 0 });
        path.closeSubpath();
        return path;
    case Kind::petal:
        path.moveTo({ 0, 0 });
        path.curveTo({ 0.2 * L, 0.42 * L }, { 0.85 * L, 0.42 * L }, { 0.94 * L, 0.12 * L });
        path.lineTo({ 0.8 * L, 0 });
        path.lineTo({ 0.94 * L, -0.12 * L });
        path.curveTo({ 0.85 * L, -0.42 * L }, { 0.2 * L, -0.42 * L }, { 0, 0 });
        path.closeSubpath();
        return path;
    case Kind::maple:
        return mapleOutline(L);
    }
    return path;
}

std::shared_ptr<platform::Layer> DockLeafArt::leaf(Kind kind, double L, RGBAColor c)
{
    auto layer = dockart::holder();
    auto const body = outline(kind, L);
    auto const edge = c.mixed({ 0x32, 0x14, 0x0A, 255 }, 0.45);
    layer->addSublayer(dockart::shape(body, cgColor(c), dockart::withAlpha(edge, 200), std::max(0.5, 0.03 * L)));

    RGBAColor const light = kind == Kind::petal ? RGBAColor::white : RGBAColor { 0xFF, 0xEC, 0xA0, 255 };
    auto sheen = dockart::shape(body, cgColor(c.mixed(light, 0.28)));
    // The mask spans y from 0 to L, which limits the lighter copy to the upper half; it is larger
    // than any outline, so it trims nothing else.
    sheen->setMask(dockart::shape(Path::rect({ -L, 0, 3 * L, L }), platform::GraphicsColor { 0, 0, 0, 1 }));
    layer->addSublayer(sheen);

    if (kind == Kind::petal) {
        auto const blush = c.mixed({ 0xDC, 0x3C, 0x78, 255 }, 0.35);
        layer->addSublayer(dockart::shape(dockart::circle({ 0.12 * L, 0 }, 0.16 * L), dockart::withAlpha(blush, 150)));
        return layer;
    }
    Path veins;
    veins.moveTo({ 0.04 * L, 0 });
    veins.lineTo({ (kind == Kind::oval ? 0.88 : 0.86) * L, 0 });
    if (kind == Kind::maple) {
        for (double side : { 1.0, -1.0 }) {
            // Side veins follow the lobes at angle 0.75 but stop at 0.42 L, short of the tips at
            // 0.72 × 0.75 L = 0.54 L.
            veins.moveTo({ 0.32 * L, 0 });
            veins.lineTo({ (0.32 * L) + (0.42 * L * std::cos(0.75)), side * 0.42 * L * std::sin(0.75) });
        }
    }
    layer->addSublayer(dockart::shape(veins, std::nullopt, dockart::withAlpha(edge, 150), std::max(0.5, 0.035 * L)));
    return layer;
}

std::shared_ptr<platform::Layer> DockArtPieces::pixelLayer(platform::ImageHandle const& image, double unit)
{
    auto layer = platform::Layer::make();
    layer->setMagnificationFilter(platform::ScalingFilter::nearest);
    if (!image)
        return layer;
    layer->setContents(image);
    layer->setBounds({ 0, 0, image->width * unit, image->height * unit });
    return layer;
}

}
