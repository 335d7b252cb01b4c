#include "Platform/Compositor/SpanBlit.hpp"

#include "Platform/Compositor/SpanPaths.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Which path draws a picture is chosen here: eight lanes where the processor
// has AVX2 and tests allow them, four elsewhere; the paths draw the same pixels.

namespace tavras::platform {

using namespace spans;

namespace {

std::atomic<bool> wideLanesAllowed { true };

// An upright picture: the column each pixel of a row reads is found once
// for all its rows, which are then drawn eight or four pixels at a time.
void blitAxisAligned(PixelTarget const& target, PixelSource const& source, BlitMatrix const& m, BlitPaint const& paint, int x0, int x1, int y0, int y1,
    [[maybe_unused]] bool wide)
{
    auto level = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 1.0f) * 256.0f + 0.5f); };
    std::uint32_t const mul[4] = { level(paint.red * paint.alpha), level(paint.green * paint.alpha), level(paint.blue * paint.alpha), level(paint.alpha) };
    bool const plain = mul[0] == 256 && mul[1] == 256 && mul[2] == 256 && mul[3] == 256;
    // Bytes of a pixel run blue, green, red, alpha.
    auto const lane = [&](int channel) { return static_cast<std::uint16_t>(mul[channel]); };
    Words8 const mulLanes { lane(2), lane(1), lane(0), lane(3), lane(2), lane(1), lane(0), lane(3) };
    // Target pixel centre to source coordinate, per axis.
    double const du = 1 / m.a, u0 = -m.tx / m.a, dv = 1 / m.d, v0 = -m.ty / m.d;
    // A whole-pixel copy is exact without filtering.
    bool const exact = std::abs(std::abs(m.a) - 1) < 1e-9 && std::abs(std::abs(m.d) - 1) < 1e-9 && std::abs(m.tx - std::round(m.tx)) < 1e-6
        && std::abs(m.ty - std::round(m.ty)) < 1e-6;
    bool const nearest = paint.nearest || exact;
    // A thread's own vectors, looked up once and then written and read
    // through plain pointers: from inside a shared library each lookup is a call.
    thread_local std::vector<int> columnStore;
    thread_local std::vector<int> rightStore;
    thread_local std::vector<std::uint32_t> fractionStore;
    std::vector<int>& columns = columnStore;
    std::vector<int>& rights = rightStore;
    std::vector<std::uint32_t>& fractions = fractionStore;
    columns.resize(static_cast<std::size_t>(x1 - x0));
    rights.resize(static_cast<std::size_t>(x1 - x0));
    fractions.resize(static_cast<std::size_t>(x1 - x0));
    // The column each pixel reads (the left one of two when filtered, both
    // kept inside the picture); the pixels reading inside the picture are
    // one run, as u grows or falls steadily along the row.
    int* const columnAt = columns.data();
    int* const rightAt = rights.data();
    std::uint32_t* const fractionAt = fractions.data();
    int from = x1, to = x0;
    for (int x = x0; x < x1; ++x) {
        double u = u0 + (du * (x + 0.5));
        fractionAt[x - x0] = 0;
        if (u < 0 || u >= source.width) {
            columnAt[x - x0] = std::numeric_limits<int>::min();
            continue;
        }
        from = std::min(from, x);
        to = std::max(to, x + 1);
        if (nearest) {
            columnAt[x - x0] = std::min(static_cast<int>(u), source.width - 1);
        } else {
            double c = u - 0.5;
            int left = static_cast<int>(std::floor(c));
            fractionAt[x - x0] = static_cast<std::uint32_t>((c - left) * 256);
            columnAt[x - x0] = std::max(left, 0);
            rightAt[x - x0] = std::min(left + 1, source.width - 1);
        }
    }
    if (from >= to)
        return;
    Upright const picture { target, source, columnAt, rightAt, fractionAt, x0, from, to, y0, y1, v0, dv, mulLanes };
#if defined(TAVRAS_WIDE_LANES)
    if (wide && !nearest && source.width > 1) {
        eightLaneUpright(plain, paint.additive)(picture);
        return;
    }
    if (wide && nearest && eightLaneNearest(plain, paint.additive)(picture))
        return;
#endif
    drawUpright(picture, nearest, plain, paint.additive);
}

}

bool wideLanesAvailable()
{
#if defined(TAVRAS_WIDE_LANES)
    static bool const available = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return available;
#else
    return false;
#endif
}

void allowWideLanes(bool allowed) { wideLanesAllowed.store(allowed, std::memory_order_relaxed); }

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
    // The picture's own first column: the arithmetic along a row starts
    // there, not at the clip, so any clip draws the pixels a whole frame has.
    int const left = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    int const right = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    int x0 = std::max({ target.clipX0, -target.offsetX, left });
    int x1 = std::min({ target.clipX1, target.width - target.offsetX, right });
    int y0 = std::max({ target.clipY0, -target.offsetY, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) });
    int y1 = std::min({ target.clipY1, target.height - target.offsetY, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) });
    if (x0 >= x1 || y0 >= y1)
        return;

    if (std::abs(m.b) < 1e-12 && std::abs(m.c) < 1e-12) {
        blitAxisAligned(target, source, m, paint, x0, x1, y0, y1, wideLanesAvailable() && wideLanesAllowed.load(std::memory_order_relaxed));
        return;
    }
    auto level = [](float f) { return static_cast<std::uint16_t>(std::clamp(f, 0.0f, 1.0f) * 256.0f + 0.5f); };
    Span span;
    std::uint16_t const red = level(paint.red * paint.alpha), green = level(paint.green * paint.alpha), blue = level(paint.blue * paint.alpha);
    std::uint16_t const alpha = level(paint.alpha);
    span.mulLanes = Words8 { blue, green, red, alpha, blue, green, red, alpha };
    bool const plain = red == 256 && green == 256 && blue == 256 && alpha == 256;
    span.source = source;
    span.su = static_cast<std::int64_t>(ia * 65536);
    span.sv = static_cast<std::int64_t>(ib * 65536);
    span.maxU = (static_cast<std::int64_t>(source.width) << 16) - 1;
    span.maxV = (static_cast<std::int64_t>(source.height) << 16) - 1;
    // Beyond 32767 pixels a side positions no longer fit the lanes of the
    // inner path, nor with steps from 2^32 on a row's last position its 64
    // bits: every sample then takes the edge path.
    if (source.width < 32768 && source.height < 32768 && std::abs(span.su) < (std::int64_t { 1 } << 32) && std::abs(span.sv) < (std::int64_t { 1 } << 32)) {
        span.innerU = static_cast<std::uint32_t>(source.width - 1) << 16;
        span.innerV = static_cast<std::uint32_t>(source.height - 1) << 16;
    }
    // A row is drawn only where its pixels' positions lie inside the
    // picture, so from below 8192 pixels a side, stepping less than 4096 of
    // them a pixel, neither a row's first position nor the one past its last
    // comes near the 2^30 the lanes hold.
    span.rowsFit = source.width < 8192 && source.height < 8192 && std::abs(span.su) < (std::int64_t { 1 } << 28) && std::abs(span.sv) < (std::int64_t { 1 } << 28);
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k < 4; ++k) {
            span.stepsU[n - 1][k] = static_cast<std::uint32_t>(std::min(k, n - 1) * span.su);
            span.stepsV[n - 1][k] = static_cast<std::uint32_t>(std::min(k, n - 1) * span.sv);
        }
    span.quadU = Pixels4 {} + static_cast<std::uint32_t>(4 * span.su);
    span.quadV = Pixels4 {} + static_cast<std::uint32_t>(4 * span.sv);
    for (int k = 0; k < 8; ++k) {
        span.eightU[k] = static_cast<std::uint32_t>(k * span.su);
        span.eightV[k] = static_cast<std::uint32_t>(k * span.sv);
    }
    PictureRows draw = fourLanePicture(paint.nearest, plain, paint.additive);
#if defined(TAVRAS_WIDE_LANES)
    if (!paint.nearest && wideLanesAvailable() && wideLanesAllowed.load(std::memory_order_relaxed))
        draw = eightLanePicture(plain, paint.additive);
#endif

    // Where the box of pixels that are not clear lands. Positions are still
    // counted from the whole picture's span, so each pixel drawn samples
    // where it did; the pixels passed over sample only the clear border.
    int const bx0 = std::max(source.boxX0, 0), bx1 = std::min(source.boxX1, source.width);
    int const by0 = std::max(source.boxY0, 0), by1 = std::min(source.boxY1, source.height);
    if (bx0 >= bx1 || by0 >= by1)
        return;
    double const bys[4] = { m.ty + (m.b * bx0) + (m.d * by0), m.ty + (m.b * bx1) + (m.d * by0), m.ty + (m.b * bx0) + (m.d * by1),
        m.ty + (m.b * bx1) + (m.d * by1) };
    Rows const rows { target, ia, ib, ic, id, itx, ity, left, right, x0, x1, std::max(y0, static_cast<int>(std::floor(*std::min_element(bys, bys + 4)))),
        std::min(y1, static_cast<int>(std::ceil(*std::max_element(bys, bys + 4)))) };
    draw(span, RowRuns(ia, ib, source.width, source.height, bx0, by0, bx1, by1, right - left), rows);
}

#if defined(TAVRAS_WIDE_LANES)
namespace {

// Asked once for all, where asking each box would cost what a small box does.
bool const wideGathers = wideLanesAvailable();

}
#endif

void gatherRows(std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count)
{
    if (rows <= 0 || count <= 0)
        return;
#if defined(TAVRAS_WIDE_LANES)
    if (wideGathers && wideLanesAllowed.load(std::memory_order_relaxed)) {
        gatherRowsWide(target, stride, pixels, held, rows, columns, count);
        return;
    }
#endif
    gatherRowsOneByOne(target, stride, pixels, held, rows, columns, count);
}

void padEdges(PixelSource& source, std::vector<std::uint32_t>& storage)
{
    int const width = source.width + 2;
    storage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.height + 2));
    for (int y = -1; y <= source.height; ++y) {
        std::uint32_t const* from = source.pixels + (static_cast<std::ptrdiff_t>(std::clamp(y, 0, source.height - 1)) * source.width);
        std::uint32_t* to = storage.data() + (static_cast<std::ptrdiff_t>(y + 1) * width);
        to[0] = from[0];
        std::memcpy(to + 1, from, static_cast<std::size_t>(source.width) * 4);
        to[width - 1] = from[source.width - 1];
    }
    source.padded = storage.data();
}

void clearBorders(PixelSource& source)
{
    int x0 = source.width, x1 = 0, y0 = source.height, y1 = 0;
    for (int y = 0; y < source.height; ++y) {
        std::uint32_t const* row = source.pixels + (static_cast<std::ptrdiff_t>(y) * source.width);
        for (int x = 0; x < source.width; ++x) {
            if (row[x] == 0)
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
    }
    if (x0 >= x1) {
        source.boxX0 = source.boxY0 = source.boxX1 = source.boxY1 = 0;
        return;
    }
    source.boxX0 = std::max(x0 - 1, 0);
    source.boxY0 = std::max(y0 - 1, 0);
    source.boxX1 = std::min(x1 + 1, source.width);
    source.boxY1 = std::min(y1 + 1, source.height);
}

}
