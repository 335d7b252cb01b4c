/*
 * Composes a koi pond from back to front: water, fish, a drifting net of light, ripples, then lily
 * pads and lotuses. The layers come back as a flat list whose order is the stacking order. The
 * fish, light and ripples get endless animations as they are built, so nothing has to drive them
 * afterwards; water and plants stay still. Fish, ripples and plants draw from the art's one random
 * source in turn, so adding or moving a draw changes what the later ones get.
 */
#include "TavraRender/DockMotionArt.hpp"

#include "Platform/Layers/GradientLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockLeafArt.hpp"
#include "TavraRender/DockMotionArtParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace tavras {

using platform::GraphicsColor;
using platform::Path;
using platform::Point;

namespace {

constexpr double endless = std::numeric_limits<double>::infinity();
constexpr double pi = std::numbers::pi;

enum class KoiPattern { redAndWhite, redWhiteAndBlack, blackRedAndWhite, gold };

// An ellipse as (centre x, centre y, radius x, radius y), in units of the koi's length.
using Blob = std::array<double, 4>;

constexpr std::array<Blob, 3> redBlobs { { { 0.36, 0, 0.1, 0.09 }, { 0.05, 0.03, 0.16, 0.1 }, { -0.22, -0.02, 0.1, 0.07 } } };
constexpr std::array<Blob, 3> blackSpots { { { 0.18, -0.05, 0.035, 0.03 }, { -0.08, 0.06, 0.04, 0.03 }, { -0.26, 0.02, 0.025, 0.02 } } };
constexpr std::array<Blob, 2> creamSpots { { { 0.4, 0, 0.07, 0.06 }, { -0.1, -0.05, 0.08, 0.04 } } };
constexpr Blob lightBand { 0.1, 0.05, 0.3, 0.04 };
constexpr Blob darkBand { 0.1, -0.06, 0.32, 0.04 };

constexpr RGBAColor white { 0xFA, 0xF6, 0xEE, 255 };
constexpr RGBAColor red { 0xE8, 0x4E, 0x28, 255 };
constexpr RGBAColor ink { 0x1E, 0x1C, 0x20, 255 };

// Turns centre and radii into the corner and size an ellipse needs: { 0.36, 0, 0.1, 0.09 } at L =
// 50 becomes a rectangle at (13, -4.5), 10 wide and 9 high.
template<std::size_t N>
Path blobs(std::array<Blob, N> const& list, double L)
{
    Path path;
    for (auto const& [x, y, rx, ry] : list)
        path.addEllipse({ (x - rx) * L, (y - ry) * L, 2 * rx * L, 2 * ry * L });
    return path;
}

// Returns the fills in painting order, the base coat first and the markings over it. The caller
// clips them to the body, so they may spill over its outline.
std::vector<std::pair<Path, RGBAColor>> koiPaint(DockArtRandom& random, KoiPattern pattern, double L)
{
    // Works on a copy, as the table is constant. The shifts are drawn for every pattern, gold
    // included, which doesn't use them, so the pattern has no effect on how many random values are
    // consumed here.
    auto moved = redBlobs;
    for (auto& blob : moved) {
        blob[0] += random.in(-0.04, 0.04);
        blob[1] += random.in(-0.03, 0.03);
    }
    // Reaches from -0.6 to 0.6 L, beyond the body's -0.37 to 0.5, so the base coat leaves no gap.
    Path const base = Path::rect({ -0.6 * L, -0.2 * L, 1.2 * L, 0.4 * L });
    switch (pattern) {
    case KoiPattern::redAndWhite:
        return { { base, white }, { blobs(moved, L), red } };
    case KoiPattern::redWhiteAndBlack:
        return { { base, white }, { blobs(moved, L), red }, { blobs(blackSpots, L), ink } };
    case KoiPattern::blackRedAndWhite:
        return { { base, ink }, { blobs(moved, L), red }, { blobs(creamSpots, L), white } };
    case KoiPattern::gold:
        return { { base, { 0xEC, 0xB4, 0x3C, 255 } }, { blobs(std::array<Blob, 1> { { lightBand } }, L), { 0xFF, 0xE2, 0x8C, 255 } },
            { blobs(std::array<Blob, 1> { { darkBand } }, L), { 0xC8, 0x8C, 0x28, 255 } } };
    }
    return {};
}

platform::KeyframeAnimation sway(double amplitude, double beat, double offset)
{
    platform::KeyframeAnimation animation("transform.rotation.z");
    // Starts and ends at zero so that the endless repeat has no jump.
    animation.values = { 0.0, amplitude, 0.0, -amplitude, 0.0 };
    animation.duration = beat;
    animation.repeatCount = endless;
    animation.timeOffset = offset;
    return animation;
}

// Two nested layers split the motion: `outer` follows the path and turns with it, `inner` holds
// the drawing and sways. On a single layer the two rotations would compete. The nose points to +x,
// the direction that automatic rotation lines up with the path.
std::shared_ptr<platform::Layer> koi(DockMotionArt const& art, KoiPattern pattern, bool rightwards)
{
    auto& random = *art.random;
    double const w = art.width, h = art.height;
    double const L = random.in(0.46, 0.56) * h * art.size;
    auto p = [L](double x, double y) { return Point { x * L, y * L }; };

    auto outer = platform::Layer::make();
    auto inner = platform::Layer::make();
    outer->addSublayer(inner);

    Path body;
    body.moveTo(p(0.5, 0));
    body.curveTo(p(0.5, 0.09), p(0.32, 0.12), p(0.12, 0.12));
    body.curveTo(p(-0.1, 0.12), p(-0.26, 0.055), p(-0.37, 0.035));
    body.lineTo(p(-0.37, -0.035));
    body.curveTo(p(-0.26, -0.055), p(-0.1, -0.12), p(0.12, -0.12));
    body.curveTo(p(0.32, -0.12), p(0.5, -0.09), p(0.5, 0));

    GraphicsColor const finColor { 1, 0.96, 0.9, 0.75 };
    auto const fin = DockLeafArt::outline(DockLeafArt::Kind::oval, 0.2 * L);
    // The fins and the tail are added before the painted body, which covers their roots.
    for (double side : { -1.0, 1.0 }) {
        auto pectoral = dockart::shape(fin, finColor);
        pectoral->setPosition(p(0.2, 0.08 * side));
        pectoral->setTransform(platform::Transform3D::rotation(2.3 * side));
        inner->addSublayer(pectoral);
    }

    // Drawn with its root at the layer's own origin, so the sway swings it about the root. It is
    // placed at -0.34 L, slightly inside the body's end at -0.37 L.
    Path tailPath;
    tailPath.moveTo(p(0, 0));
    tailPath.quadCurveTo(p(-0.08, 0.09), p(-0.25, 0.13));
    tailPath.quadCurveTo(p(-0.15, 0), p(-0.25, -0.13));
    tailPath.quadCurveTo(p(-0.08, -0.09), p(0, 0));
    auto tail = dockart::shape(tailPath, finColor, GraphicsColor { 1, 1, 1, 0.5 }, std::max(0.4, 0.008 * L));
    tail->setPosition(p(-0.34, 0));
    inner->addSublayer(tail);

    auto painted = platform::Layer::make();
    // The opaque body shape lets the paint show only within the outline.
    painted->setMask(dockart::shape(body, GraphicsColor { 0, 0, 0, 1 }));
    for (auto const& [path, colour] : koiPaint(random, pattern, L))
        painted->addSublayer(dockart::shape(path, cgColor(colour)));
    inner->addSublayer(painted);

    // Kept outside the masked layer, as the mask would cut away the outer half of the stroke.
    inner->addSublayer(dockart::shape(body, std::nullopt, GraphicsColor { 0, 0, 0, 0.25 }, std::max(0.4, 0.01 * L)));
    double const e = std::max(0.6, 0.018 * L);
    for (double side : { -1.0, 1.0 })
        inner->addSublayer(dockart::shape(dockart::circle(p(0.38, 0.055 * side), e), GraphicsColor { 0.08, 0.08, 0.08, 1 }));

    double const beat = random.in(1.3, 1.7);
    inner->add(sway(0.06, beat, 0), "beat");
    // The same beat as the body, a quarter cycle apart: with a beat of 1.6 s the offset is 0.4 s,
    // so the tail is at its full 0.38 when the body passes through zero.
    tail->add(sway(0.38, beat, 0.25 * beat), "beat");

    double const y = random.in(0.4, 0.6) * h;
    double const A = random.in(0.2, 0.3) * h;
    double const lambda = random.in(3, 4.5) * h;
    // Runs from one body length outside one edge to at least one beyond the other, so the fish is
    // out of sight at both ends. Leftward fish use a mirrored x and need no mirrored drawing,
    // since the layer turns with the path.
    auto path = dockart::crossing(
        { rightwards ? -L : w + L, y }, L, w, 5, [&](double s) { return rightwards ? s : w - s; },
        [&](double s) { return y + (A * std::sin(2 * pi * s / lambda)); });
    double const v = random.in(0.4, 0.55);
    auto swim = dockart::along(std::move(path), (w + (2 * L)) / (v * h));
    swim.rotationMode = platform::RotationMode::rotateAuto;
    // Swimming time plus a rest of 1 to 6 seconds, during which the fish sits at the position set
    // below. The random offset into the cycle keeps the fish from all setting out together.
    double const cycle = swim.duration + random.in(1, 6);
    outer->setPosition({ DockMotionArt::awayX, y });
    outer->add(dockart::restingLoop(swim, cycle, random.in(0, 1) * cycle), "swim");
    return outer;
}

// The darker, more opaque colour lies at y = 0 and the lighter one at y = 1.
std::shared_ptr<platform::Layer> pondWater(double w, double h)
{
    auto water = platform::GradientLayer::make();
    water->setFrame({ 0, 0, w, h });
    water->setColors({ { 0, 0.3, 0.36, 0.88 }, { 0.05, 0.46, 0.5, 0.78 } });
    water->setStartPoint({ 0.5, 0 });
    water->setEndPoint({ 0.5, 1 });
    return water;
}

// The picture is 1.3 w wide so that the drift never bares an edge: centred, it covers -0.15 w to
// 1.15 w, and at the far end of its 0.12 w shift -0.27 w to 1.03 w.
std::shared_ptr<platform::Layer> caustics(double w, double h)
{
    auto layer = platform::Layer::make();
    layer->setContents(DockMotionArt::causticsPicture(w, h));
    layer->setBounds({ 0, 0, 1.3 * w, h });
    layer->setPosition({ w / 2, h / 2 });
    platform::BasicAnimation drift("position.x");
    drift.fromValue = w / 2;
    drift.toValue = (w / 2) - (0.12 * w);
    drift.duration = 15;
    // Going back the same way hides the seam that a jump to the start would show; a full round
    // takes 30 seconds.
    drift.autoreverses = true;
    drift.timingFunction = platform::TimingFunction::easeInEaseOut();
    drift.repeatCount = endless;
    layer->add(drift, "drift");
    platform::BasicAnimation shimmer("opacity");
    shimmer.fromValue = 1.0;
    shimmer.toValue = 0.55;
    shimmer.duration = 3.5;
    shimmer.autoreverses = true;
    shimmer.timingFunction = platform::TimingFunction::easeInEaseOut();
    shimmer.repeatCount = endless;
    layer->add(shimmer, "shimmer");
    return layer;
}

// `i` chooses the height, cycling through the three lines, and staggers the phase by 1.3 seconds a
// ripple.
std::shared_ptr<platform::Layer> ripple(DockArtRandom& random, double w, double h, int i)
{
    constexpr std::array<double, 3> lines { 0.13, 0.87, 0.5 };
    double const x = random.in(0.4 * h, w - (0.4 * h));
    double const R = 0.16 * h;
    double const width = std::max(0.6, 0.01 * h);
    auto layer = dockart::holder({ x, lines[static_cast<std::size_t>(i % 3)] * h });
    // The resting values match the first keyframes, so a ripple is invisible whenever its
    // animations aren't applied.
    layer->setOpacity(0);
    layer->setTransform(platform::Transform3D::scale(0.2, 0.2));
    layer->addSublayer(dockart::shape(dockart::circle({ 0, 0 }, R), std::nullopt, GraphicsColor { 1, 1, 1, 0.7 }, width));
    layer->addSublayer(dockart::shape(dockart::circle({ 0, 0 }, 0.6 * R), std::nullopt, GraphicsColor { 1, 1, 1, 0.45 }, width));
    double const d = random.in(4, 7);
    platform::KeyframeAnimation spread("transform.scale");
    // Both animations need the same duration and offset. The rings are fully spread and faded out
    // at 0.45 of the cycle, and the fade stays at zero to the end, which hides the shrink back to
    // 0.2 between 0.99 and 1.
    spread.values = { 0.2, 1.6, 1.6, 0.2 };
    spread.keyTimes = { 0, 0.45, 0.99, 1 };
    platform::KeyframeAnimation fade("opacity");
    fade.values = { 0.0, 0.8, 0.0, 0.0 };
    fade.keyTimes = { 0, 0.04, 0.45, 1 };
    for (auto* animation : { &spread, &fade }) {
        animation->duration = d;
        animation->repeatCount = endless;
        animation->timeOffset = 1.3 * i;
    }
    layer->add(spread, "spread");
    layer->add(fade, "fade");
    return layer;
}

std::shared_ptr<platform::Layer> lilyPad(Point at, double R, double turn)
{
    auto layer = dockart::holder(at);
    layer->setTransform(platform::Transform3D::rotation(turn));
    RGBAColor const green { 0x4E, 0x9C, 0x54, 255 };
    Path pad;
    pad.moveTo({ 0, 0 });
    // Leaves a notch of 0.36 radians around angle 0, which `turn` then points elsewhere. The veins
    // below use the same 0.18, so change them together.
    pad.addArc({ 0, 0 }, R, 0.18, (2 * pi) - 0.18, false);
    pad.closeSubpath();
    layer->addSublayer(dockart::shape(pad, cgColor(green), cgColor(green.mixed({ 0x0A, 0x28, 0x14, 255 }, 0.5)), std::max(0.6, 0.05 * R)));
    Path veins;
    for (int k = 1; k <= 8; ++k) {
        // Eight veins part the leaf into nine equal sectors of about 0.658 radians: the first lies
        // at 0.84, the last at 5.44, one sector short of the notch's edge at 6.10.
        double const a = 0.18 + (k * ((2 * pi) - 0.36) / 9);
        veins.moveTo({ 0, 0 });
        veins.lineTo({ 0.85 * R * std::cos(a), 0.85 * R * std::sin(a) });
    }
    auto vein = cgColor(green.mixed(RGBAColor::white, 0.3));
    vein.alpha = 2.0 / 3;
    layer->addSublayer(dockart::shape(veins, std::nullopt, vein, std::max(0.5, 0.035 * R)));
    return layer;
}

std::shared_ptr<platform::Layer> lotus(Point at, double R)
{
    auto layer = dockart::holder(at);
    RGBAColor const pink { 0xFF, 0xAA, 0xC8, 255 };
    struct Ring {
        double length;
        double offset;
        RGBAColor fill;
    };
    // The outer ring comes first and the shorter one lies over it. Its offset of 0.39 is about
    // half the π/4 between petals, so the inner petals fall between the outer ones.
    for (auto const& ring : { Ring { R, 0, pink.mixed(RGBAColor::white, 0.25) }, Ring { 0.7 * R, 0.39, pink.mixed({ 0xE6, 0x50, 0x8C, 255 }, 0.3) } }) {
        auto const petal = DockLeafArt::outline(DockLeafArt::Kind::oval, ring.length);
        for (int j = 0; j < 8; ++j) {
            auto shape = dockart::shape(petal, cgColor(ring.fill), GraphicsColor { 0.784, 0.353, 0.51, 0.588 }, std::max(0.5, 0.04 * R));
            shape->setTransform(platform::Transform3D::rotation((j * pi / 4) + ring.offset));
            layer->addSublayer(shape);
        }
    }
    layer->addSublayer(dockart::shape(dockart::circle({ 0, 0 }, 0.22 * R), GraphicsColor { 250.0 / 255, 210.0 / 255, 80.0 / 255, 1 }));
    return layer;
}

// A pad and a lotus near each end, mirrored about the middle, then four smaller pads scattered
// along the top and bottom edges, at least h away from the ends.
std::vector<std::shared_ptr<platform::Layer>> lilyPads(DockArtRandom& random, double w, double h)
{
    std::vector<std::shared_ptr<platform::Layer>> result {
        lilyPad({ 0.3 * h, 0.42 * h }, 0.17 * h, 0.6),
        lotus({ 0.36 * h, 0.62 * h }, 0.1 * h),
        lilyPad({ w - (0.3 * h), 0.42 * h }, 0.17 * h, -0.6),
        lotus({ w - (0.36 * h), 0.62 * h }, 0.1 * h),
    };
    for (int i = 0; i < 4; ++i) {
        double const x = random.in(h, w - h);
        double const y = random.coin() ? 0.94 * h : 0.06 * h;
        result.push_back(lilyPad({ x, y }, 0.1 * h, random.in(0, 6)));
    }
    return result;
}

}

platform::ImageHandle DockMotionArt::causticsPicture(double w, double h)
{
    // Written as negated comparisons so that NaN is turned away too. Without this, the casts and
    // the buffer size below would work on meaningless numbers.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w * h))
        return nullptr;
    // Two pixels a point, matching the scale passed to the image: w = 400 gives 1040 pixels, or
    // 520 points, the 1.3 w of the layer that shows it. The floor of one pixel keeps tiny sizes
    // valid.
    int const W = std::max(1, static_cast<int>(std::floor(2.6 * w)));
    int const H = std::max(1, static_cast<int>(std::floor(2 * h)));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(W) * H * 4);
    double const k = pi / (0.34 * h);
    double const g = 0.06 * h;
    // The terms that depend on x alone, once per column.
    std::vector<double> rShift(static_cast<std::size_t>(W)), tShift(static_cast<std::size_t>(W));
    for (int j = 0; j < W; ++j) {
        double const x = j / 2.0;
        rShift[static_cast<std::size_t>(j)] = x + (0.05 * h * std::sin(0.09 * x));
        tShift[static_cast<std::size_t>(j)] = (0.5 * x) + (g * std::sin((0.13 * x) + 0.7));
    }
    for (int i = 0; i < H; ++i) {
        // Row 0 is the top of the picture while y grows upwards, so the rows are counted from the
        // end.
        double const y = (H - 1 - i) / 2.0;
        double const rRow = g * std::sin((0.21 * y) + 1.3);
        auto* row = bytes.data() + (static_cast<std::size_t>(i) * W * 4);
        for (int j = 0; j < W; ++j) {
            double const x = j / 2.0;
            double const r = std::sin((rShift[static_cast<std::size_t>(j)] + rRow) * k);
            double const t = std::sin((tShift[static_cast<std::size_t>(j)] + y) * k);
            double const s = std::abs(std::sin(((0.8 * x) - (0.9 * y) + (0.07 * h * std::sin((0.04 * x) + (0.17 * y)))) * 0.9 * k));
            // Each wave is zero along a family of wavy lines, and the smallest magnitude tells how
            // near the closest line is. The ninth power keeps the lines thin: v = 0 gives 150, 0.1
            // gives 58 and 0.3 only 6.
            double const v = std::min({ std::abs(r), std::abs(t), s });
            auto const a = static_cast<std::uint8_t>(std::min(255.0, 150 * std::pow(1 - v, 9)));
            // The same value in all four bytes makes premultiplied white of that alpha, whatever
            // the channel order.
            std::fill_n(row + (static_cast<std::size_t>(j) * 4), 4, a);
        }
    }
    return platform::Image::make(W, H, std::move(bytes), 2);
}

std::vector<std::shared_ptr<platform::Layer>> DockMotionArt::koiPond() const
{
    double const w = width, h = height;
    constexpr std::array patterns { KoiPattern::redAndWhite, KoiPattern::gold, KoiPattern::redWhiteAndBlack, KoiPattern::blackRedAndWhite,
        KoiPattern::redAndWhite };
    // One fish for every 2.6 heights of width, within 3 to 5: w = 900 and h = 60 give 5.77, so 5.
    // The upper limit must not exceed the number of patterns, which are indexed directly.
    int const n = std::clamp(static_cast<int>(std::floor(w / (2.6 * h))), 3, 5);
    std::vector<std::shared_ptr<platform::Layer>> result { pondWater(w, h) };
    // Neighbours in the list swim in opposite directions.
    for (int i = 0; i < n; ++i)
        result.push_back(koi(*this, patterns[static_cast<std::size_t>(i)], i % 2 == 0));
    result.push_back(caustics(w, h));
    for (int i = 0; i < 5; ++i)
        result.push_back(ripple(*random, w, h, i));
    for (auto& pad : lilyPads(*random, w, h))
        result.push_back(std::move(pad));
    return result;
}

}
