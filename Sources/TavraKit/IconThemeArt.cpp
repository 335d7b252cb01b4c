/*
 * Repaints an icon's bitmap in one of six drawn looks. apply() checks the buffer, turns it into a
 * Canvas, measures the icon's Shape and hands both to one look, then writes the result back. A
 * look first recolours the visible pixels, then adds light, lines or motifs on top. Motifs are
 * drawn into a blank Layer and composited afterwards, so they can reach past the icon's outline.
 * Lengths are shares of the shape's size, with a few pixel minimums, so a look keeps its
 * proportions at other bitmap sizes.
 */
#include "TavraKit/IconThemeArt.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::IconThemeArt {

namespace {

using std::numbers::pi;

constexpr Colour white { 1, 1, 1 };
constexpr Colour inkColour { 0.11, 0.12, 0.17 };

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

Colour raised(Colour c, double by)
{
    return { c.r + by, c.g + by, c.b + by };
}

std::size_t at(int x, int y, int side)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x);
}

// A motif's pixel range on one axis: its real bounds truncated towards zero, then kept on the canvas.
struct Span {
    // A default Span is empty, because the loops run while the position is <= to.
    int from = 0;
    int to = -1;
};

Span span(double centre, double reach, int side)
{
    // The inner clamp keeps the cast to int within range, the outer one keeps the index on the
    // canvas. A motif wholly off the canvas still yields one edge pixel, which the caller's
    // distance test has to reject. side must be at least 1.
    auto const bound = [side](double v) { return std::clamp(static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9))), 0, side - 1); };
    return { bound(centre - reach), bound(centre + reach) };
}

// Hands paint the colour by reference, so a look edits the canvas in place. Pixels with zero alpha
// are skipped and keep their colour.
template<class Paint>
void eachVisible(Canvas& canvas, Paint paint)
{
    for (int y = 0; y < canvas.side; ++y) {
        for (int x = 0; x < canvas.side; ++x) {
            auto const i = at(x, y, canvas.side);
            if (canvas.alpha[i] > 0)
                paint(canvas.colours[i], x, y, i);
        }
    }
}

// Offset and blur are shares of the shape size.
void compositeWithShadow(Canvas& canvas, Layer const& layer, double offsetShare, double blurShare, double shadowOpacity, double size)
{
    // At least one pixel, so small icons keep a visible shadow: 0.018 of size 40 is 0.72, which
    // would truncate to 0.
    int const offset = std::max(static_cast<int>(offsetShare * size), 1);
    // The shadow goes down first so that the layer covers it.
    canvas.composite(layer.shadow(offset, blurShare * size), shadowOpacity);
    canvas.composite(layer, 1);
}

// An ellipse one size long from its base, with a round notch bitten out of the tip.
double petalDistance(double u, double v, double c)
{
    // u runs along the petal from its base and v across it, both in pixels. The ellipse covers u
    // from 0.05c to 1.05c.
    double const eu = (u - 0.55 * c) / (0.5 * c);
    double const ev = v / (0.32 * c);
    // Scaling by the shorter half-axis gives roughly pixels, negative inside. It is exact across
    // the middle and too small along the length.
    double const ellipse = (std::sqrt(eu * eu + ev * ev) - 1) * 0.32 * c;
    // Positive inside the notch circle, so the larger of the two values cuts the notch out. At u =
    // c, v = 0 the ellipse gives -0.032c and the notch 0.1c, which is outside.
    double const notch = 0.14 * c - std::hypot(u - 1.04 * c, v);
    return std::max(ellipse, notch);
}

Colour petalColour(double shade)
{
    return { 1.0 - 0.03 * shade, 0.8 - 0.24 * shade, 0.87 - 0.15 * shade };
}

constexpr Colour petalEdge { 0.86, 0.42, 0.58 };

double segmentDistance(Point p, Point a, Point b)
{
    double const dx = b.first - a.first, dy = b.second - a.second;
    double const length = dx * dx + dy * dy;
    // Two equal end points give length 0; t = 0 then measures to that point instead of dividing by
    // zero.
    double t = length > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / length : 0;
    // Beyond either end, the nearest point is the end itself.
    t = clamp01(t);
    return std::hypot(p.first - (a.first + t * dx), p.second - (a.second + t * dy));
}

// Distance to the nearest edge of the leaf outline in leaf units, negative inside. Inside is found
// by counting edge crossings to the right of p: an odd number means inside.
double signedLeafDistance(Point p)
{
    auto const& poly = mapleLeaf();
    double nearest = INFINITY;
    bool inside = false;
    // j trails i and starts at the last point, so the edge that closes the outline is included.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto const a = poly[j], b = poly[i];
        nearest = std::min(nearest, segmentDistance(p, a, b));
        // Strict on one side only, so a corner exactly level with p isn't counted twice where the
        // outline passes through it. Level edges fail the test, which keeps the division below
        // from being by zero.
        if ((b.second > p.second) != (a.second > p.second)) {
            double const crossX = (a.first - b.first) * (p.second - b.second) / (a.second - b.second) + b.first;
            if (p.first < crossX)
                inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

// Magenta at the top-left of the shape, cyan at the bottom-right.
Colour tubeColour(int x, int y, Shape const& shape, double size)
{
    // Halo pixels lie outside the shape, where the raw value can drop below 0 or pass 1.
    double const q = clamp01(((x - shape.minX) + (y - shape.minY)) / (2 * size));
    return { 1 - 0.75 * q, 0.25 + 0.67 * q, 0.75 + 0.25 * q };
}

Colour neonColour(Colour c)
{
    double const lo = std::min({ c.r, c.g, c.b });
    double const hi = std::max({ c.r, c.g, c.b });
    double const chroma = hi - lo;
    // Near-greys have no hue worth stretching, and dividing by a tiny chroma would blow up noise,
    // so they share one cyan.
    if (chroma <= 0.12)
        return { 0.45, 0.95, 1.0 };
    // Stretches the channels so the lowest becomes 0.28 and the highest 1: { 0.6, 0.4, 0.2 } turns
    // into { 1, 0.64, 0.28 }.
    auto const lift = [&](double channel) { return 0.28 + 0.72 * ((channel - lo) / chroma); };
    return { lift(c.r), lift(c.g), lift(c.b) };
}

// Two-part gradient map by luma: below the middle from `low` to `middle`, above it from `middle` to `high`.
Colour gradientTarget(double l, Colour low, Colour middle, Colour high)
{
    // Each half is stretched to the full 0 to 1, so 0.25 lies midway between low and middle, and
    // both halves meet at middle.
    if (l < 0.5)
        return mixed(low, middle, clamp01(2 * l));
    return mixed(middle, high, clamp01(2 * (l - 0.5)));
}

}

std::array<Point, 23> const& mapleLeaf()
{
    // Built once, on the first call, and shared by later ones.
    static std::array<Point, 23> const leaf = [] {
        std::array<Point, 11> const right { {
            { 0.12, -0.6 },
            { 0.36, -0.74 },
            { 0.3, -0.38 },
            { 0.8, -0.56 },
            { 0.62, -0.2 },
            { 0.94, -0.04 },
            { 0.56, 0.1 },
            { 0.64, 0.33 },
            { 0.25, 0.22 },
            { 0.07, 0.42 },
            { 0.05, 0.86 },
        } };
        std::array<Point, 23> points {};
        points[0] = { 0, -1 };
        // The left side is the mirrored right side, filled from the back: right[0] goes to points
        // 1 and 22, right[10] to 11 and 12. Neighbours in the array are therefore neighbours on
        // the outline, as signedLeafDistance() needs.
        for (std::size_t i = 0; i < right.size(); ++i) {
            points[1 + i] = right[i];
            points[22 - i] = { -right[i].first, right[i].second };
        }
        return points;
    }();
    return leaf;
}

void apply(IconStyle::Base base, std::span<std::uint8_t> bytes, int side)
{
    // The side is checked before it is cast, so a negative one never reaches the multiplication,
    // which is done in size_t to avoid int overflow.
    if (!isThemed(base) || side < 8 || bytes.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4)
        return;
    auto canvas = Canvas::fromBytes(bytes, side);
    auto const shape = canvas.shape();
    if (!shape)
        return;
    switch (base) {
    case IconStyle::Base::frost:
        frost(canvas, *shape);
        break;
    case IconStyle::Base::neon:
        neon(canvas, *shape);
        break;
    case IconStyle::Base::ink:
        ink(canvas, *shape);
        break;
    case IconStyle::Base::blossom:
        blossom(canvas, *shape);
        break;
    case IconStyle::Base::glow:
        glow(canvas, *shape);
        break;
    case IconStyle::Base::autumn:
        autumn(canvas, *shape);
        break;
    default:
        return;
    }
    // The looks change only the canvas; this is where their result reaches the caller's buffer.
    auto const out = canvas.bytes();
    std::copy(out.begin(), out.end(), bytes.begin());
}

void frost(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    eachVisible(canvas, [](Colour& c, int, int, std::size_t) {
        double const l = clamp01(luma(c));
        // Drains 30% of the colour towards its grey before the blue tint goes on.
        Colour const grey { l, l, l };
        c = mixed(grey, c, 0.7);
        // The tint's brightness follows the luma, from 0.55 for black to 1 for white, so dark
        // parts stay darker than light ones.
        double const e = 0.55 + 0.45 * l;
        c = raised(mixed(c, { 0.8 * e, 0.9 * e, e }, 0.35), 0.05);
    });
    canvas.paintInside(canvas.rim(0.035 * size), { 0.9, 0.96, 1.0 }, 0.75);
    eachVisible(canvas, [&](Colour& c, int x, int y, std::size_t) {
        // A diagonal sheen, strongest at the top-left with 0.22. It reaches zero where the x and y
        // offsets add up to 0.88 of the size.
        double const k = 0.22 - 0.5 * ((x - shape.minX) + (y - shape.minY)) / (2 * size);
        if (k > 0)
            c = mixed(c, white, std::min(k, 1.0));
    });
    // Last, so the sheen and rim light don't tint the snow.
    snowCap(canvas, shape);
}

void snowCap(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    int const side = canvas.side;
    auto snow = Layer::blank(side);
    // Works column by column from the icon's topmost pixel, so the snow follows the outline.
    // Columns without a top get none.
    for (int x = shape.minX; x <= shape.maxX; ++x) {
        auto const top = shape.top[static_cast<std::size_t>(x)];
        if (!top)
            continue;
        double const t0 = *top;
        // Position across the width, 0 to 1; the max avoids dividing by zero for a shape one
        // column wide.
        double const u = static_cast<double>(x - shape.minX) / std::max(shape.maxX - shape.minX, 1);
        double const p = u * pi;
        double const drip1 = (u - 0.3) / 0.035, drip2 = (u - 0.68) / 0.03;
        // A base depth with two waves of different length for an uneven edge, plus two narrow
        // drips at 30% and 68% of the width.
        double const depth = 0.085 + 0.022 * std::sin(4.6 * p + 1) + 0.014 * std::sin(10.2 * p) + 0.075 * std::exp(-(drip1 * drip1)) + 0.05 * std::exp(-(drip2 * drip2));
        double const upper = t0 - (0.022 + 0.01 * std::sin(7.3 * p + 2)) * size;
        double const lower = t0 + depth * size;
        int const first = std::max(static_cast<int>(std::floor(upper)), 0);
        int const last = std::min(static_cast<int>(std::ceil(lower)), side - 1);
        for (int y = first; y <= last; ++y) {
            double const py = y + 0.5;
            // Fades in over the first pixel below the upper edge and is at half coverage on the
            // lower one.
            double k = clamp01(std::min(std::max(py - upper, 0.0), lower - py + 0.5));
            // From the icon's top downwards the snow takes on the icon's alpha, so it can't fill
            // gaps or spill past the sides. Above the top it lies free.
            if (y >= *top)
                k *= canvas.alpha[at(x, y, side)];
            if (!(k > 0))
                continue;
            // The upper 60% stays white; below that the blue shade grows, to 0.72 at the lower
            // edge of a thick cap.
            double const t = (py - upper) / std::max(lower - upper, 1.0) - 0.6;
            double const shade = t < 0 ? 0 : std::min(1.8 * t, 1.0);
            snow.paint(x, y, mixed({ 0.97, 0.985, 1.0 }, { 0.78, 0.86, 0.97 }, shade), k);
        }
    }
    compositeWithShadow(canvas, snow, 0.018, 0.012, 0.28, size);
}

void neon(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    int const side = canvas.side;
    // Edges have to be taken before the repaint below darkens the picture.
    Mask const edges = canvas.edges(0.006 * size);
    // The loop overwrites c before it takes the luma, so the original colours are kept here.
    std::vector<Colour> const before = canvas.colours;
    eachVisible(canvas, [&](Colour& c, int, int, std::size_t i) {
        double const w = clamp01(3.2 * edges[i]);
        Colour const body { 0.14 * c.r + 0.035, 0.14 * c.g + 0.03, 0.14 * c.b + 0.08 };
        Colour const lit = neonColour(before[i]);
        c = mixed(body, lit, w);
        double const l = clamp01(luma(before[i]));
        // Bright areas away from edges keep a faint light: luma 1 with no edge gives 0.15, while
        // an edge value of a third or more gives none.
        double const h = (1 - std::min(3 * edges[i], 1.0)) * std::max(l - 0.75, 0.0) * 0.6;
        if (h > 0)
            c = mixed(c, lit, std::min(h, 1.0));
    });
    Mask const rim = canvas.rim(0.022 * size);
    Mask const spread = Canvas::blurred(canvas.alpha, side, 0.045 * size);
    auto tubes = Layer::blank(side);
    auto halo = Layer::blank(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto const i = at(x, y, side);
            Colour const tube = tubeColour(x, y, shape, size);
            if (rim[i] > 0)
                tubes.paint(x, y, mixed(tube, white, std::min(0.35 * rim[i], 1.0)), std::min(rim[i], 1.0));
            // Only outside the icon, or where it is partly transparent. The factor 3 brings the
            // glow to full strength once the blurred alpha reaches a third.
            double const g = (1 - canvas.alpha[i]) * std::min(3 * spread[i], 1.0);
            if (g > 0.002)
                halo.paint(x, y, tube, 0.85 * g);
        }
    }
    // The halo goes under the tubes so it doesn't veil them.
    canvas.composite(halo, 1);
    canvas.composite(tubes, 1);
}

void ink(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    int const side = canvas.side;
    // Read from the original picture, before the paper and wash replace its colours.
    Mask const edges = canvas.edges(0.003 * size);
    // The paper grain grows with the bitmap: one pixel up to side 1023, two at 1024.
    std::uint32_t const cell = side < 512 ? 1u : static_cast<std::uint32_t>(side / 512);
    constexpr Colour paper { 0.965, 0.935, 0.865 };
    eachVisible(canvas, [&](Colour& c, int x, int y, std::size_t i) {
        // Hashes the cell's position, so the same icon gets the same grain each time. Unsigned
        // overflow wraps and is intended here.
        std::uint32_t h = (static_cast<std::uint32_t>(x) / cell) * 374761393u + (static_cast<std::uint32_t>(y) / cell) * 668265263u;
        h ^= h >> 13;
        h *= 1274126177u;
        h ^= h >> 16;
        // Maps the hash to between -0.0175 and 0.0175, so the grain lightens as much as it
        // darkens.
        double const grain = (h / 4294967295.0 - 0.5) * 0.035;
        // Taken before c turns into paper, since the wash depends on the original brightness.
        double const l = luma(c);
        c = raised(mixed(paper, c, 0.1), grain);
        // Dark areas take more ink: black gets 0.55, a luma of 0.5 about 0.21. Clamping l keeps
        // the base of the power from going negative, which would give NaN.
        double const wash = clamp01(0.55 * std::pow(1 - clamp01(l), 1.4));
        c = mixed(c, inkColour, wash);
        // Edges below 0.06 draw no line; from 0.2 the line has its full 0.92.
        double const line = clamp01(smoothstep(clamp01((edges[i] - 0.06) / 0.14)) * 0.92);
        c = mixed(c, inkColour, line);
    });
    canvas.paintInside(canvas.rim(0.014 * size), inkColour, 0.85);
}

void blossom(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    eachVisible(canvas, [](Colour& c, int, int, std::size_t) { c = raised(mixed(c, { 1.0, 0.86, 0.9 }, 0.12), 0.03); });
    // The flowers and loose petals share one layer, so they cast one common shadow on the icon and
    // none on each other.
    auto flowers = Layer::blank(canvas.side);
    double const x0 = shape.minX, y0 = shape.minY;
    drawFlower(flowers, { x0 + 0.13 * size, y0 + 0.13 * size }, 0.135 * size, -0.2);
    drawFlower(flowers, { x0 + 0.34 * size, y0 + 0.035 * size }, 0.08 * size, 0.5);
    drawPetal(flowers, { x0 + 0.05 * size, y0 + 0.36 * size }, 0.075 * size, 2.1);
    drawPetal(flowers, { x0 + 0.27 * size, y0 + 0.22 * size }, 0.06 * size, -0.6);
    drawPetal(flowers, { x0 + 0.5 * size, y0 + 0.09 * size }, 0.05 * size, 0.9);
    compositeWithShadow(canvas, flowers, 0.012, 0.012, 0.3, size);
}

// Paints five petals around centre, with the first pointing along turn. c is the flower's radius
// in pixels.
void drawFlower(Layer& layer, Point centre, double c, double turn)
{
    double const step = 2 * pi / 5;
    auto const xs = span(centre.first, 1.15 * c, layer.side);
    auto const ys = span(centre.second, 1.15 * c, layer.side);
    std::array<Point, 5> stamens {};
    for (int k = 0; k < 5; ++k) {
        // Odd multiples of 36 degrees put the stamens between the petals, whose axes lie at
        // multiples of 72.
        double const angle = turn + (2 * k + 1) * pi / 5;
        stamens[static_cast<std::size_t>(k)] = { centre.first + 0.26 * c * std::cos(angle), centre.second + 0.26 * c * std::sin(angle) };
    }
    double const dot = std::max(0.05 * c, 0.6);
    for (int y = ys.from; y <= ys.to; ++y) {
        for (int x = xs.from; x <= xs.to; ++x) {
            double const px = x + 0.5, py = y + 0.5;
            double const dx = px - centre.first, dy = py - centre.second;
            double const r = std::hypot(dx, dy);
            double const phi = std::atan2(dy, dx) - turn;
            // Folds the angle onto the nearest petal's axis, so one petal test serves all five:
            // 100 degrees becomes 28.
            double const psi = phi - std::round(phi / step) * step;
            double const d = petalDistance(r * std::cos(psi), r * std::sin(psi), c);
            if (!(d < 1))
                continue;
            Colour colour = petalColour(0.8 * std::min(r / c, 1.0));
            // Darkens a thin band along the edge. The centre disc and then the stamens are chosen
            // later and replace this colour.
            if (d > -1.4)
                colour = mixed(colour, petalEdge, 0.55);
            if (r < 0.2 * c)
                colour = { 0.885, 0.405, 0.585 };
            for (auto const& s : stamens) {
                if (std::hypot(px - s.first, py - s.second) < dot)
                    colour = { 1.0, 0.86, 0.35 };
            }
            // Full coverage up to the edge, then a fade to nothing over one pixel.
            layer.paint(x, y, colour, std::min(1 - d, 1.0));
        }
    }
}

void drawPetal(Layer& layer, Point centre, double c, double angle)
{
    auto const xs = span(centre.first, 1.2 * c, layer.side);
    auto const ys = span(centre.second, 1.2 * c, layer.side);
    double const cosA = std::cos(angle), sinA = std::sin(angle);
    for (int y = ys.from; y <= ys.to; ++y) {
        for (int x = xs.from; x <= xs.to; ++x) {
            double const dx = x + 0.5 - centre.first, dy = y + 0.5 - centre.second;
            // Turns the offset into the petal's own axes. The added 0.55c puts centre on the
            // middle of the ellipse rather than on its base.
            double const u = dx * cosA + dy * sinA + 0.55 * c;
            double const v = dy * cosA - dx * sinA;
            double const d = petalDistance(u, v, c);
            if (!(d < 1))
                continue;
            // 1 at the base and 0 near the tip, so a loose petal deepens towards its base, whereas
            // a flower's petals deepen outwards.
            double const towardsBase = 1 - u / c;
            Colour colour = petalColour(towardsBase < 0 ? 0 : std::min(0.7 * towardsBase, 1.0));
            if (d > -1.4)
                colour = mixed(colour, petalEdge, 0.5);
            layer.paint(x, y, colour, std::min(1 - d, 1.0));
        }
    }
}

void glow(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    int const side = canvas.side;
    constexpr Colour ember { 1.0, 0.55, 0.15 };
    eachVisible(canvas, [&](Colour& c, int, int y, std::size_t) {
        double const l = clamp01(luma(c));
        c = mixed(c, gradientTarget(l, { 0.32, 0.1, 0.04 }, { 0.95, 0.5, 0.16 }, { 1.0, 0.9, 0.62 }), 0.5);
        // Light from below: starts halfway down the shape and would be full at 1.05 of its size,
        // so the bottom of a square shape reaches about 0.91.
        double const g = clamp01(((y - shape.minY) / size - 0.5) / 0.55);
        double const light = smoothstep(g) * 0.38;
        if (light > 0)
            c = mixed(c, ember, light);
    });
    canvas.paintInside(canvas.rim(0.03 * size), { 1.0, 0.72, 0.35 }, 0.45);

    Mask const spread = Canvas::blurred(canvas.alpha, side, 0.05 * size);
    auto halo = Layer::blank(side);
    for (std::size_t i = 0; i < spread.size(); ++i) {
        // Leaves opaque pixels alone, so the halo appears around the icon and not over it.
        double const m = (1 - canvas.alpha[i]) * spread[i];
        if (m > 0.002)
            halo.paint(static_cast<int>(i % static_cast<std::size_t>(side)), static_cast<int>(i / static_cast<std::size_t>(side)), ember, 0.55 * std::min(1.3 * m, 1.0));
    }
    canvas.composite(halo, 1);

    // Position and radius as shares of the shape's size, measured from its top-left corner. Values
    // below 0 or above 1 put a spark beside the icon.
    struct Spark {
        double x, y, size;
    };
    static constexpr std::array<Spark, 10> sparks { {
        { 0.08, -0.02, 0.02 },
        { 0.22, 0.05, 0.012 },
        { 0.41, -0.035, 0.016 },
        { 0.63, 0.03, 0.011 },
        { 0.86, -0.025, 0.019 },
        { 1.02, 0.18, 0.013 },
        { 0.95, 0.36, 0.01 },
        { -0.02, 0.27, 0.014 },
        { 0.05, 0.48, 0.01 },
        { 0.74, 0.12, 0.009 },
    } };
    auto layer = Layer::blank(side);
    for (auto const& spark : sparks) {
        double const cx = shape.minX + spark.x * size, cy = shape.minY + spark.y * size;
        // At least 0.8 pixels, so the smallest sparks survive on small icons: 0.009 of size 64
        // would be 0.58.
        double const rho = std::max(0.8, spark.size * size);
        auto const xs = span(cx, 3.5 * rho, side);
        auto const ys = span(cy, 3.5 * rho, side);
        for (int y = ys.from; y <= ys.to; ++y) {
            for (int x = xs.from; x <= xs.to; ++x) {
                double const d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                double const core = clamp01(rho - d + 0.5);
                double const spreadOut = d / (1.8 * rho);
                // A solid core with a one-pixel soft edge, inside a wider glow that starts at 0.7
                // and falls to about 0.26 at 1.8 radii.
                double const k = std::max(core, 0.7 * std::exp(-(spreadOut * spreadOut)));
                if (!(k > 0.01))
                    continue;
                // 0 in the core and 1 outside it, where the pale yellow has cooled to the ember
                // colour.
                double const f = 1 - core;
                layer.paint(x, y, { 1.0, 0.95 - 0.4 * f, 0.7 - 0.55 * f }, k);
            }
        }
    }
    canvas.composite(layer, 1);
}

void autumn(Canvas& canvas, Shape const& shape)
{
    double const size = shape.size();
    eachVisible(canvas, [](Colour& c, int, int, std::size_t) {
        double const l = clamp01(luma(c));
        c = mixed(c, gradientTarget(l, { 0.36, 0.13, 0.06 }, { 0.88, 0.44, 0.12 }, { 1.0, 0.87, 0.56 }), 0.72);
    });
    auto leaf = Layer::blank(canvas.side);
    // Placed from the bottom-right corner, unlike the blossoms, which are measured from the
    // top-left.
    drawLeaf(leaf, { shape.maxX - 0.16 * size, shape.maxY - 0.16 * size }, 0.19 * size, -0.45);
    compositeWithShadow(canvas, leaf, 0.014, 0.014, 0.32, size);
}

void drawLeaf(Layer& layer, Point centre, double scale, double angle)
{
    static constexpr std::array<std::pair<Point, Point>, 5> veins { {
        { { 0, 0.6 }, { 0, -0.85 } },
        { { 0, 0.1 }, { 0.72, -0.48 } },
        { { 0, 0.1 }, { -0.72, -0.48 } },
        { { 0, 0.25 }, { 0.8, -0.05 } },
        { { 0, 0.25 }, { -0.8, -0.05 } },
    } };
    constexpr Colour outline { 0.55, 0.12, 0.05 };
    // No outline point is farther than 1 leaf unit from the centre, so this square holds the leaf
    // at any angle.
    auto const xs = span(centre.first, 1.05 * scale, layer.side);
    auto const ys = span(centre.second, 1.05 * scale, layer.side);
    double const cosA = std::cos(angle), sinA = std::sin(angle);
    // In leaf units: about 0.7 pixels either side of the vein, but at least 0.03. Scale 10 gives
    // 0.07, scale 100 gives 0.03.
    double const veinWidth = std::max(0.7 / scale, 0.03);
    for (int y = ys.from; y <= ys.to; ++y) {
        for (int x = xs.from; x <= xs.to; ++x) {
            double const px = (x + 0.5 - centre.first) / scale, py = (y + 0.5 - centre.second) / scale;
            // Turns the pixel back by the angle into leaf units; the distance is then scaled to
            // pixels for the edge tests.
            Point const leafPoint { px * cosA + py * sinA, py * cosA - px * sinA };
            double const v = signedLeafDistance(leafPoint) * scale;
            if (!(v < 1))
                continue;
            // Runs from red at the stem to orange at the tip: the tip gives 1, the stem's end is
            // clamped to 0.
            double const w = clamp01(0.15 * leafPoint.first + (0.6 - leafPoint.second) / 1.6);
            Colour colour = mixed({ 0.8, 0.18, 0.07 }, { 0.98, 0.56, 0.12 }, w);
            if (v > -1.6)
                colour = mixed(colour, outline, 0.45);
            for (auto const& [from, to] : veins) {
                if (segmentDistance(leafPoint, from, to) < veinWidth) {
                    colour = mixed(colour, outline, 0.7);
                    // One vein is enough; without the break, pixels where veins meet would be
                    // darkened twice.
                    break;
                }
            }
            // Half coverage on the outline itself, fading over half a pixel to each side.
            double const coverage = clamp01(0.5 - v);
            if (coverage > 0)
                layer.paint(x, y, colour, coverage);
        }
    }
}

}
