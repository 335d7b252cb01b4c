#include "Platform/Compositor/SpanBlit.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::platform {

namespace {

inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t const m[4])
{
    std::uint32_t a = ((p >> 24) * m[3] + 128) >> 8;
    std::uint32_t r = (((p >> 16) & 255) * m[0] + 128) >> 8;
    std::uint32_t g = (((p >> 8) & 255) * m[1] + 128) >> 8;
    std::uint32_t b = ((p & 255) * m[2] + 128) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t over(std::uint32_t s, std::uint32_t d)
{
    std::uint32_t inv = 255 - (s >> 24);
    if (inv == 0)
        return s;
    std::uint32_t rb = (d & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return s + rb + ag;
}

inline std::uint32_t add(std::uint32_t s, std::uint32_t d)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<std::uint32_t>(255, ((s >> shift) & 255) + ((d >> shift) & 255)) << shift;
    return out;
}

inline std::uint32_t bilinear(PixelSource const& s, double u, double v)
{
    u -= 0.5;
    v -= 0.5;
    int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    auto fx = static_cast<std::uint32_t>((u - x0) * 256), fy = static_cast<std::uint32_t>((v - y0) * 256);
    int x1 = std::min(x0 + 1, s.width - 1), y1 = std::min(y0 + 1, s.height - 1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    std::uint32_t p00 = s.pixels[(y0 * s.width) + x0], p10 = s.pixels[(y0 * s.width) + x1];
    std::uint32_t p01 = s.pixels[(y1 * s.width) + x0], p11 = s.pixels[(y1 * s.width) + x1];
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t top = (((p00 >> shift) & 255) * (256 - fx)) + (((p10 >> shift) & 255) * fx);
        std::uint32_t bottom = (((p01 >> shift) & 255) * (256 - fx)) + (((p11 >> shift) & 255) * fx);
        out |= ((((top * (256 - fy)) + (bottom * fy)) + 32768) >> 16) << shift;
    }
    return out;
}

// The part [lo, hi) of a row where lo ≤ start + step·x < limit, from a range of x.
void narrow(double start, double step, double limit, double& lo, double& hi)
{
    if (std::abs(step) < 1e-12) {
        if (start < 0 || start >= limit)
            hi = lo;
        return;
    }
    double a = (0 - start) / step, b = (limit - start) / step;
    if (a > b)
        std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

}

void blit(PixelTarget const& target, PixelSource const& source, BlitMatrix const& m, BlitPaint const& paint)
{
    if (source.width <= 0 || source.height <= 0 || paint.alpha <= 0)
        return;
    double det = (m.a * m.d) - (m.b * m.c);
    if (std::abs(det) < 1e-12)
        return;
    // Target to source.
    double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    double itx = -((ia * m.tx) + (ic * m.ty)), ity = -((ib * m.tx) + (id * m.ty));

    double xs[4] = { m.tx, m.tx + (m.a * source.width), m.tx + (m.c * source.height), m.tx + (m.a * source.width) + (m.c * source.height) };
    double ys[4] = { m.ty, m.ty + (m.b * source.width), m.ty + (m.d * source.height), m.ty + (m.b * source.width) + (m.d * source.height) };
    int x0 = std::max({ target.clipX0, 0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) });
    int x1 = std::min({ target.clipX1, target.width, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) });
    int y0 = std::max({ target.clipY0, 0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) });
    int y1 = std::min({ target.clipY1, target.height, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) });
    if (x0 >= x1 || y0 >= y1)
        return;

    auto level = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 1.0f) * 256.0f + 0.5f); };
    std::uint32_t const mul[4] = { level(paint.red * paint.alpha), level(paint.green * paint.alpha), level(paint.blue * paint.alpha), level(paint.alpha) };
    bool const plain = mul[0] == 256 && mul[1] == 256 && mul[2] == 256 && mul[3] == 256;

    for (int y = y0; y < y1; ++y) {
        double py = y + 0.5;
        double u0 = (ia * (x0 + 0.5)) + (ic * py) + itx;
        double v0 = (ib * (x0 + 0.5)) + (id * py) + ity;
        double lo = 0, hi = x1 - x0;
        narrow(u0, ia, source.width, lo, hi);
        narrow(v0, ib, source.height, lo, hi);
        int from = std::max(0, static_cast<int>(std::ceil(lo - 1e-9)));
        int to = std::min(x1 - x0, static_cast<int>(std::ceil(hi - 1e-9)));
        std::uint32_t* row = target.pixels + (static_cast<std::ptrdiff_t>(y) * target.stride) + x0;
        for (int i = from; i < to; ++i) {
            double u = u0 + (ia * i), v = v0 + (ib * i);
            int su = std::clamp(static_cast<int>(u), 0, source.width - 1);
            int sv = std::clamp(static_cast<int>(v), 0, source.height - 1);
            std::uint32_t s = paint.nearest ? source.pixels[(sv * source.width) + su] : bilinear(source, u, v);
            if (s == 0)
                continue;
            if (!plain)
                s = scalePixel(s, mul);
            row[i] = paint.additive ? add(s, row[i]) : over(s, row[i]);
        }
    }
}

}
