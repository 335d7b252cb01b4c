/*
 * Does the pixel arithmetic for square icons, with colours held apart from their alpha as doubles.
 * fromBytes() divides the alpha out of the incoming pixels and bytes() multiplies it back in. In
 * between, layers are painted and composited, while shape(), edges() and rim() derive outlines and
 * masks from the canvas. Buffers hold side times side entries, row by row, and a layer or mask
 * must match the canvas it is used with. Shadows, edges and rims share one box blur.
 */
#include "TavraKit/IconArtCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::IconThemeArt {

namespace {

// Widening before the multiplication avoids int overflow. Coordinates must be in range already,
// since a negative one would become a huge index.
std::size_t index(int x, int y, int side)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x);
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// The caller keeps the value within 0 to 255; converting a double outside the target's range is
// undefined.
std::uint8_t byte(double v)
{
    return static_cast<std::uint8_t>(std::round(v));
}

}

// k is not clamped here: 0 gives c, 1 gives t, and values beyond that overshoot.
Colour mixed(Colour c, Colour t, double k)
{
    return { c.r + (t.r - c.r) * k, c.g + (t.g - c.g) * k, c.b + (t.b - c.b) * k };
}

double luma(Colour c)
{
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// Eases from 0 to 1 with a flat slope at both ends, for u within 0 to 1; 0.25 gives about 0.156.
double smoothstep(double u)
{
    return u * u * (3 - 2 * u);
}

// The bounds are inclusive, hence the extra one: 10 to 19 is 10 pixels.
double Shape::size() const
{
    return std::min(maxX - minX, maxY - minY) + 1;
}

Layer Layer::blank(int side)
{
    auto const count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    return { side, std::vector<Colour>(count), std::vector<double>(count, 0.0) };
}

// Lays the colour over what is there: strength 0.5 on alpha 0.5 leaves alpha 0.75. Points outside
// the layer are ignored, so callers may draw past its border.
void Layer::paint(int x, int y, Colour c, double k)
{
    if (x < 0 || y < 0 || x >= side || y >= side)
        return;
    // A strength above 1 would give the old colour a negative share.
    k = std::min(k, 1.0);
    auto const i = index(x, y, side);
    double const a = alpha[i];
    double const after = k + (1 - k) * a;
    if (!(after > 0))
        return;
    Colour const old = colours[i];
    double const keep = (1 - k) * a;
    colours[i] = { (old.r * keep + c.r * k) / after, (old.g * keep + c.g * k) / after, (old.b * keep + c.b * k) / after };
    alpha[i] = after;
}

Layer Layer::shadow(int offsetY, double blur) const
{
    Layer result = blank(side);
    // Starting at the offset keeps the source row from falling below zero; the rows before it stay
    // clear.
    for (int y = std::max(offsetY, 0); y < side; ++y) {
        for (int x = 0; x < side; ++x)
            result.alpha[index(x, y, side)] = alpha[index(x, y - offsetY, side)];
    }
    result.alpha = Canvas::blurred(std::move(result.alpha), side, std::max(blur, 1.0));
    return result;
}

Canvas Canvas::fromBytes(std::span<std::uint8_t const> bytes, int side)
{
    Canvas canvas;
    canvas.side = side;
    auto const count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    canvas.colours.resize(count);
    canvas.alpha.resize(count);
    // Pixels the buffer does not hold stay clear.
    std::size_t const given = std::min(count, bytes.size() / 4);
    for (std::size_t i = 0; i < given; ++i) {
        auto const* p = bytes.data() + 4 * i;
        double const a = p[3] / 255.0;
        canvas.alpha[i] = a;
        // Colour bytes arrive multiplied by alpha, so 64 at alpha 128 means 0.5. The cap handles
        // bytes larger than their alpha, and clear pixels are skipped to avoid dividing by zero.
        if (a > 0)
            canvas.colours[i] = { std::min(p[0] / 255.0 / a, 1.0), std::min(p[1] / 255.0 / a, 1.0), std::min(p[2] / 255.0 / a, 1.0) };
    }
    return canvas;
}

std::vector<std::uint8_t> Canvas::bytes() const
{
    std::vector<std::uint8_t> out(colours.size() * 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        double const a = clamp01(alpha[i]);
        Colour const c = colours[i];
        out[4 * i] = byte(clamp01(c.r) * a * 255);
        out[4 * i + 1] = byte(clamp01(c.g) * a * 255);
        out[4 * i + 2] = byte(clamp01(c.b) * a * 255);
        out[4 * i + 3] = byte(a * 255);
    }
    return out;
}

// Finds the box around pixels that are more than half opaque, and the topmost such row in each
// column. Columns without one keep an empty top.
std::optional<Shape> Canvas::shape() const
{
    // The box starts inside out, so the first pixel found sets all four bounds.
    Shape s { side, side, -1, -1, std::vector<std::optional<int>>(static_cast<std::size_t>(side)) };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!(alpha[index(x, y, side)] > 0.5))
                continue;
            s.minX = std::min(s.minX, x);
            s.minY = std::min(s.minY, y);
            s.maxX = std::max(s.maxX, x);
            s.maxY = std::max(s.maxY, y);
            auto& top = s.top[static_cast<std::size_t>(x)];
            if (!top)
                top = y;
        }
    }
    // The shape must span at least 4 pixels each way: 10 to 13 passes, 10 to 12 does not. An empty
    // canvas still has its inverted box and is rejected here too.
    if (s.maxX - s.minX <= 2 || s.maxY - s.minY <= 2)
        return std::nullopt;
    return s;
}

// Only colours change, so the icon's outline stays as it was.
void Canvas::paintInside(Mask const& mask, Colour colour, double strength)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (alpha[i] > 0 && mask[i] > 0)
            colours[i] = mixed(colours[i], colour, clamp01(mask[i] * strength));
    }
}

void Canvas::composite(Layer const& layer, double opacity)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        double const a = layer.alpha[i] * opacity;
        if (!(a > 0))
            continue;
        // The canvas shows through by what the layer leaves uncovered; dividing by the total keeps
        // the colour free of alpha.
        double const b = (1 - a) * alpha[i];
        double const total = a + b;
        if (!(total > 0))
            continue;
        Colour const c = colours[i];
        Colour const l = layer.colours[i];
        colours[i] = { (c.r * b + l.r * a) / total, (c.g * b + l.g * a) / total, (c.b * b + l.b * a) / total };
        alpha[i] = total;
    }
}

// Takes the strongest gradient among brightness, red and blue, so neighbouring colours of equal
// brightness still form an edge. Multiplying the planes by alpha makes the icon's outline an edge
// as well.
Mask Canvas::edges(double blur) const
{
    auto const count = colours.size();
    Mask planes[3] = { Mask(count), Mask(count), Mask(count) };
    for (std::size_t i = 0; i < count; ++i) {
        double const a = alpha[i];
        planes[0][i] = clamp01(luma(colours[i])) * a;
        planes[1][i] = colours[i].r * a;
        planes[2][i] = colours[i].b * a;
    }
    // The sampling distance grows with the icon, 1 pixel at 256 and 4 at 1024, so edges are
    // measured at a similar scale.
    int const d = side < 256 ? 1 : side / 256;
    Mask raw(count);
    for (int y = 0; y < side; ++y) {
        int const up = std::max(y - d, 0), down = std::min(y + d, side - 1);
        for (int x = 0; x < side; ++x) {
            int const left = std::max(x - d, 0), right = std::min(x + d, side - 1);
            double strongest = 0;
            for (auto const& plane : planes) {
                double const gx = plane[index(right, y, side)] - plane[index(left, y, side)];
                double const gy = plane[index(x, down, side)] - plane[index(x, up, side)];
                strongest = std::max(strongest, std::hypot(gx, gy));
            }
            raw[index(x, y, side)] = strongest * alpha[index(x, y, side)];
        }
    }
    if (!(blur >= 1))
        return raw;
    Mask soft = blurred(raw, side, blur);
    // Blurring weakens thin lines, so each pixel keeps at least 60 percent of its sharp value.
    for (std::size_t i = 0; i < count; ++i)
        soft[i] = std::max(soft[i], 0.6 * raw[i]);
    return soft;
}

// Blurred alpha drops near the outline and stays near 1 deep inside an opaque icon. A blurred
// value of 0.98 or more gives no rim, 0.765 gives half and 0.55 or less gives the full amount.
Mask Canvas::rim(double width) const
{
    Mask const soft = blurred(alpha, side, std::max(width, 1.0));
    Mask result(alpha.size(), 0.0);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] > 0)
            result[i] = alpha[i] * smoothstep(clamp01((0.98 - soft[i]) / 0.43));
    }
    return result;
}

// Two box passes in each direction give a softer falloff than one. A radius of 7 becomes a box
// radius of 5, which averages 11 pixels.
Mask Canvas::blurred(Mask mask, int side, double radius)
{
    int const box = std::max(1, static_cast<int>(std::round(radius / 1.4)));
    for (bool horizontal : { true, false, true, false })
        mask = boxPass(mask, side, box, horizontal);
    return mask;
}

// Keeps a running sum, so the cost per pixel does not grow with the radius. Positions beyond the
// border repeat the edge pixel, which keeps the divisor constant.
Mask Canvas::boxPass(Mask const& mask, int side, int radius, bool horizontal)
{
    Mask out(mask.size());
    if (side <= 0)
        return out;
    double const width = 2.0 * radius + 1;
    auto const clampIndex = [side](int i) { return std::clamp(i, 0, side - 1); };
    if (horizontal) {
        for (int y = 0; y < side; ++y) {
            double const* row = mask.data() + index(0, y, side);
            double* to = out.data() + index(0, y, side);
            double sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += row[clampIndex(k)];
            for (int x = 0; x < side; ++x) {
                to[x] = sum / width;
                // Moves the window on after the write: with radius 2 at x 5, pixel 8 enters and
                // pixel 3 leaves, ready for x 6.
                sum += row[clampIndex(x + radius + 1)];
                sum -= row[clampIndex(x - radius)];
            }
        }
        return out;
    }
    // Columns run side by side, a row at a time, so memory is read in order;
    // each column still sees the same sequence of sums.
    std::vector<double> sums(static_cast<std::size_t>(side), 0.0);
    // Fills the sums for row 0, counting the first row again for each position above it.
    for (int k = -radius; k <= radius; ++k) {
        double const* row = mask.data() + index(0, clampIndex(k), side);
        for (int x = 0; x < side; ++x)
            sums[static_cast<std::size_t>(x)] += row[x];
    }
    for (int y = 0; y < side; ++y) {
        double* to = out.data() + index(0, y, side);
        double const* incoming = mask.data() + index(0, clampIndex(y + radius + 1), side);
        double const* outgoing = mask.data() + index(0, clampIndex(y - radius), side);
        for (int x = 0; x < side; ++x) {
            auto& sum = sums[static_cast<std::size_t>(x)];
            to[x] = sum / width;
            sum += incoming[x];
            sum -= outgoing[x];
        }
    }
    return out;
}

}
