#pragma once

// What the paths of our spans share: how an upright picture's columns and
// a turned picture's rows are found, the groups of four every path falls
// back to, and each path's entry points. SpanBlit chooses among them.

#include "Platform/Compositor/SpanBlit.hpp"
#include "Platform/Compositor/SpanLanes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tavras::platform::spans {

// What the rows of an upright picture share: where it is drawn, the column
// each pixel of the run [from, to) reads (when filtered also the one right of
// it, and how far between them), and the map from a frame row to the picture.
struct Upright {
    PixelTarget const& target;
    PixelSource const& source;
    int const* columnAt;
    int const* rightAt;
    std::uint32_t const* fractionAt;
    int x0, from, to, y0, y1;
    double v0, dv;
    Words8 mulLanes;
};

// Frame row y where its centre lands inside the picture, at v in it; asks
// for the next row's pixels.
__attribute__((always_inline)) inline std::uint32_t* uprightRow(Upright const& p, int y, double& v)
{
    v = p.v0 + (p.dv * (y + 0.5));
    if (v < 0 || v >= p.source.height)
        return nullptr;
    std::uint32_t* row = p.target.pixels + (static_cast<std::ptrdiff_t>(y + p.target.offsetY) * p.target.stride) + p.target.offsetX;
    if (y + 1 < p.y1)
        prefetchRun(row + p.target.stride, p.from, p.to);
    return row;
}

// An enlarged picture's row of opaque pixels, drawn nearest and plain over
// the frame, leaves nothing of what was under it: the frame rows after it
// that read the same row of the picture are copies of the first.
class RepeatedRows {
public:
    // Copies into `row` the run [from, to) of the frame row kept for
    // `sourceRow`; false where none is kept.
    bool copied(std::uint32_t* row, int sourceRow, int from, int to) const
    {
        if (sourceRow != sourceRow_ || !kept_)
            return false;
        std::memcpy(row + from, kept_ + from, static_cast<std::size_t>(to - from) * 4);
        return true;
    }
    // Keeps `row`, drawn from `sourceRow`, where that row is opaque.
    void drawn(std::uint32_t const* row, int sourceRow, bool opaque)
    {
        sourceRow_ = opaque ? sourceRow : -1;
        kept_ = opaque ? row : nullptr;
    }

private:
    int sourceRow_ = -1;
    std::uint32_t const* kept_ = nullptr;
};

// The two picture rows a filtered frame row at v reads, and how far between them.
struct FilteredRows {
    std::uint32_t const* r0;
    std::uint32_t const* r1;
    std::uint16_t fy;
};

__attribute__((always_inline)) inline FilteredRows filteredRows(PixelSource const& source, double v)
{
    double c = v - 0.5;
    int top = static_cast<int>(std::floor(c));
    auto fy = static_cast<std::uint32_t>((c - top) * 256);
    int bottom = std::min(top + 1, source.height - 1);
    top = std::max(top, 0);
    return { source.pixels + (static_cast<std::ptrdiff_t>(top) * source.width), source.pixels + (static_cast<std::ptrdiff_t>(bottom) * source.width),
        static_cast<std::uint16_t>(fy) };
}

// The part [lo, hi) of a row where first ≤ start + step·x < limit, from a range of x.
inline void narrow(double start, double step, double first, double limit, double& lo, double& hi)
{
    if (std::abs(step) < 1e-12) {
        if (start < first || start >= limit)
            hi = lo;
        return;
    }
    double a = (first - start) / step, b = (limit - start) / step;
    if (a > b)
        std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// The whole pixel an end of a run falls to; an end too far off is as good
// as off the row.
inline int endPixel(double end) { return static_cast<int>(std::clamp(std::ceil(end - 1e-9), -1e9, 1e9)); }

// Where a turned picture's rows start and end, in pixels from its first
// column: the ends of the part of a row inside the picture, and of the part
// inside the box of pixels that are not clear.
struct RowRun {
    int from = 0, to = 0, drawnFrom = 0, drawnTo = 0;
};

class RowRuns {
public:
    RowRuns(double stepU, double stepV, int width, int height, int boxX0, int boxY0, int boxX1, int boxY1, int length)
        : stepU_(stepU)
        , stepV_(stepV)
        , overU_(1 / stepU)
        , overV_(1 / stepV)
        , width_(width)
        , height_(height)
        , box_ { boxX0, boxY0, boxX1, boxY1 }
        , length_(length)
        , flat_(std::abs(stepU) < 1e-12 || std::abs(stepV) < 1e-12)
    {
        // The edges whose quotients start and end a run, as the step's sign
        // orders them: lanes for the whole picture and for its box.
        bool const forwardU = overU_ > 0, forwardV = overV_ > 0;
        Doubles2 const startU { 0, static_cast<double>(boxX0) }, endU { static_cast<double>(width), static_cast<double>(boxX1) };
        Doubles2 const startV { 0, static_cast<double>(boxY0) }, endV { static_cast<double>(height), static_cast<double>(boxY1) };
        firstU_ = forwardU ? startU : endU;
        lastU_ = forwardU ? endU : startU;
        firstV_ = forwardV ? startV : endV;
        lastV_ = forwardV ? endV : startV;
    }

    // The ends as the row's quotients (edge - start) / step give them. The
    // step's reciprocal gives each within a few units in the last place, which
    // moves no end unless it lies within a hair of a whole pixel; only such a
    // row is divided out. An end held at the row's start or end is exact
    // either way: a quotient has the sign of (edge - start) however it is
    // found, and one a hair past the row's end still ends it.
    __attribute__((always_inline)) RowRun at(double u0, double v0) const
    {
        if (!flat_) {
            Doubles2 const firsts = larger((firstU_ - u0) * overU_, (firstV_ - v0) * overV_);
            Doubles2 const lasts = smaller((lastU_ - u0) * overU_, (lastV_ - v0) * overV_);
            double const lo = std::max(0.0, firsts[0]), hi = std::min(static_cast<double>(length_), lasts[0]);
            RowRun run;
            Doubles2 const row { 0, static_cast<double>(length_) };
            if (clearOfPixels(Doubles2 { lo, hi }, row, run.from, run.to)
                && clearOfPixels(Doubles2 { std::max(lo, firsts[1]), std::min(hi, lasts[1]) }, row, run.drawnFrom, run.drawnTo))
                return run;
        }
        double lo = 0, hi = length_;
        narrow(u0, stepU_, 0, width_, lo, hi);
        narrow(v0, stepV_, 0, height_, lo, hi);
        double boxLo = lo, boxHi = hi;
        narrow(u0, stepU_, box_[0], box_[2], boxLo, boxHi);
        narrow(v0, stepV_, box_[1], box_[3], boxLo, boxHi);
        return { endPixel(lo), endPixel(hi), endPixel(boxLo), endPixel(boxHi) };
    }

private:
    __attribute__((always_inline)) static Doubles2 larger(Doubles2 a, Doubles2 b) { return a < b ? b : a; }
    __attribute__((always_inline)) static Doubles2 smaller(Doubles2 a, Doubles2 b) { return b < a ? b : a; }
    // The pixels of two ends that both lie clear of whole pixels by more than
    // the reciprocal can have moved them, or on the row's own ends.
    __attribute__((always_inline)) static bool clearOfPixels(Doubles2 end, Doubles2 row, int& first, int& second)
    {
        Doubles2 const z = end - 1e-9;
        // Held in range before they are converted; ends out of it fail.
        Doubles2 const held = larger(smaller(z, Doubles2 {} + 1e8), Doubles2 {} - 1e8);
        Doubles2 const truncated = __builtin_convertvector(__builtin_convertvector(held, Ints2), Doubles2);
        Doubles2 const pixel = truncated + std::bit_cast<Doubles2>((truncated < held) & std::bit_cast<Longs2>(Doubles2 { 1, 1 }));
        Doubles2 const gap = pixel - z;
        Longs2 const apart = ((z < 1e8) & (z > -1e8) & (gap > 1e-6) & (gap < 1 - 1e-6)) | (end == row);
        first = static_cast<int>(pixel[0]);
        second = static_cast<int>(pixel[1]);
        std::uint64_t lanes[2];
        std::memcpy(lanes, &apart, 16);
        return (lanes[0] & lanes[1]) != 0;
    }

    double stepU_, stepV_, overU_, overV_;
    int width_, height_;
    int box_[4];
    int length_;
    bool flat_;
    Doubles2 firstU_ {}, lastU_ {}, firstV_ {}, lastV_ {};
};

struct Span {
    PixelSource source;
    // Bytes of a pixel run blue, green, red, alpha.
    Words8 mulLanes {};
    std::int64_t su = 0, sv = 0, maxU = 0, maxV = 0;
    // Positions from half a pixel on and less than these past it sample two
    // columns and two rows inside the picture.
    std::uint32_t innerU = 0, innerV = 0;
    // Whether every row's positions fit the lanes without a check.
    bool rowsFit = false;
    // The steps along the row to each of n pixels, n = 1...4, the lanes past
    // the n-th repeating it; and four steps.
    Pixels4 stepsU[4] {}, stepsV[4] {}, quadU {}, quadV {};
    // The steps to each of eight pixels.
    std::uint32_t eightU[8] {}, eightV[8] {};
};

struct Sample {
    std::uint32_t const* r0;
    std::uint32_t const* r1;
    int left, right;
    std::uint16_t fx, fy;
};

template<bool nearest>
__attribute__((always_inline)) inline Sample sampleAt(Span const& span, std::int64_t u, std::int64_t v)
{
    PixelSource const& source = span.source;
    std::int64_t const cu = std::clamp<std::int64_t>(u, 0, span.maxU), cv = std::clamp<std::int64_t>(v, 0, span.maxV);
    Sample at {};
    if constexpr (nearest) {
        at.r0 = at.r1 = source.pixels + ((cv >> 16) * source.width);
        at.left = at.right = static_cast<int>(cu >> 16);
    } else {
        std::int64_t const bu = std::max<std::int64_t>(cu - 32768, 0), bv = std::max<std::int64_t>(cv - 32768, 0);
        at.left = static_cast<int>(bu >> 16);
        int const top = static_cast<int>(bv >> 16);
        at.right = std::min(at.left + 1, source.width - 1);
        at.r0 = source.pixels + (static_cast<std::ptrdiff_t>(top) * source.width);
        at.r1 = source.pixels + (static_cast<std::ptrdiff_t>(std::min(top + 1, source.height - 1)) * source.width);
        at.fx = static_cast<std::uint16_t>((bu >> 8) & 255);
        at.fy = static_cast<std::uint16_t>((bv >> 8) & 255);
    }
    return at;
}

// A row's inner limits: zero, so no lane counts as inside, unless its
// positions from -2^30 to 2^30 make each lane of `u` and `v` what it stands
// for, or that wrapped past 2^32 - 2^30 when it falls below zero: below the
// inner limits in every lane only when inside by half a pixel.
struct Inner {
    std::uint32_t u = 0, v = 0;
};

__attribute__((always_inline)) inline Inner innerOf(Span const& span, int count, std::int64_t fu, std::int64_t fv)
{
    auto const fits = [count](std::int64_t first, std::int64_t step) {
        auto const within = [](std::int64_t p) { return static_cast<std::uint64_t>(p + 0x40000000) < 0x80000000; };
        return within(first) && within(first + (step * count));
    };
    if (span.innerU == 0 || span.innerV == 0 || (!span.rowsFit && (!fits(fu, span.su) || !fits(fv, span.sv))))
        return {};
    return { span.innerU, span.innerV };
}

// The samples of four pixels from (fu, fv) on, the lanes past `last` taking
// the last one's; false where all of them are clear. `u` and `v` are the
// same positions less half a pixel, in lanes of 32 bits.
template<bool nearest>
__attribute__((always_inline)) inline bool four(Span const& span, Inner inner, std::int64_t fu, std::int64_t fv, Pixels4 u, Pixels4 v, int last, Words8 (&s)[2])
{
    PixelSource const& source = span.source;
    auto const step = [&](int k) { return std::min(k, last); };
    if constexpr (nearest) {
        // Four samples as named values: through an array the compiler builds
        // each vector from narrower stores, and the loads wait on them.
        Sample const a0 = sampleAt<true>(span, fu, fv);
        Sample const a1 = sampleAt<true>(span, fu + (step(1) * span.su), fv + (step(1) * span.sv));
        Sample const a2 = sampleAt<true>(span, fu + (step(2) * span.su), fv + (step(2) * span.sv));
        Sample const a3 = sampleAt<true>(span, fu + (step(3) * span.su), fv + (step(3) * span.sv));
        Bytes16 const picked = bytes(Pixels4 { a0.r0[a0.left], a1.r0[a1.left], a2.r0[a2.left], a3.r0[a3.left] });
        s[0] = lowHalf(picked);
        s[1] = highHalf(picked);
        return !clear(picked);
    } else {
        Bytes16 vtl, vtr, vbl, vbr;
        Words8 fx0, fy0, fx1, fy1;
        Pixels4 const inside = (u < (Pixels4 {} + inner.u)) & (v < (Pixels4 {} + inner.v));
        if ((std::bit_cast<std::uint64_t>(__builtin_shufflevector(inside, inside, 0, 1)) & std::bit_cast<std::uint64_t>(__builtin_shufflevector(inside, inside, 2, 3))) == ~0ull) {
            // All four inside the picture by half a pixel: no sample is
            // held at an edge, each one's two columns lie side by side,
            // and the positions fit their lanes.
            Pixels4 const at = timesWidth(v >> 16, Pixels4 {} + static_cast<std::uint32_t>(source.width)) + (u >> 16);
            std::uint32_t const *const p0 = source.pixels + at[0], *const p1 = source.pixels + at[1];
            std::uint32_t const *const p2 = source.pixels + at[2], *const p3 = source.pixels + at[3];
            Pixels4 const top01 = __builtin_shufflevector(load2(p0), load2(p1), 0, 1, 2, 3), top23 = __builtin_shufflevector(load2(p2), load2(p3), 0, 1, 2, 3);
            Pixels4 const bottom01 = __builtin_shufflevector(load2(p0 + source.width), load2(p1 + source.width), 0, 1, 2, 3);
            Pixels4 const bottom23 = __builtin_shufflevector(load2(p2 + source.width), load2(p3 + source.width), 0, 1, 2, 3);
            vtl = bytes(__builtin_shufflevector(top01, top23, 0, 2, 4, 6));
            vtr = bytes(__builtin_shufflevector(top01, top23, 1, 3, 5, 7));
            vbl = bytes(__builtin_shufflevector(bottom01, bottom23, 0, 2, 4, 6));
            vbr = bytes(__builtin_shufflevector(bottom01, bottom23, 1, 3, 5, 7));
            Pixels4 const xs = spread((u >> 8) & 255), ys = spread((v >> 8) & 255);
            fx0 = std::bit_cast<Words8>(__builtin_shufflevector(xs, xs, 0, 0, 1, 1));
            fx1 = std::bit_cast<Words8>(__builtin_shufflevector(xs, xs, 2, 2, 3, 3));
            fy0 = std::bit_cast<Words8>(__builtin_shufflevector(ys, ys, 0, 0, 1, 1));
            fy1 = std::bit_cast<Words8>(__builtin_shufflevector(ys, ys, 2, 2, 3, 3));
        } else {
            Sample const a0 = sampleAt<false>(span, fu, fv);
            Sample const a1 = sampleAt<false>(span, fu + (step(1) * span.su), fv + (step(1) * span.sv));
            Sample const a2 = sampleAt<false>(span, fu + (step(2) * span.su), fv + (step(2) * span.sv));
            Sample const a3 = sampleAt<false>(span, fu + (last * span.su), fv + (last * span.sv));
            vtl = bytes(Pixels4 { a0.r0[a0.left], a1.r0[a1.left], a2.r0[a2.left], a3.r0[a3.left] });
            vtr = bytes(Pixels4 { a0.r0[a0.right], a1.r0[a1.right], a2.r0[a2.right], a3.r0[a3.right] });
            vbl = bytes(Pixels4 { a0.r1[a0.left], a1.r1[a1.left], a2.r1[a2.left], a3.r1[a3.left] });
            vbr = bytes(Pixels4 { a0.r1[a0.right], a1.r1[a1.right], a2.r1[a2.right], a3.r1[a3.right] });
            fx0 = Words8 { a0.fx, a0.fx, a0.fx, a0.fx, a1.fx, a1.fx, a1.fx, a1.fx };
            fy0 = Words8 { a0.fy, a0.fy, a0.fy, a0.fy, a1.fy, a1.fy, a1.fy, a1.fy };
            fx1 = Words8 { a2.fx, a2.fx, a2.fx, a2.fx, a3.fx, a3.fx, a3.fx, a3.fx };
            fy1 = Words8 { a2.fy, a2.fy, a2.fy, a2.fy, a3.fy, a3.fy, a3.fy, a3.fy };
        }
        // Clear parts of a picture (most of a snowflake's square) leave the frame as it is.
        if (clear(vtl | vtr | vbl | vbr))
            return false;
        s[0] = lerp2(lerp2(lowHalf(vtl), lowHalf(vtr), fx0), lerp2(lowHalf(vbl), lowHalf(vbr), fx0), fy0);
        s[1] = lerp2(lerp2(highHalf(vtl), highHalf(vtr), fx1), lerp2(highHalf(vbl), highHalf(vbr), fx1), fy1);
        return true;
    }
}

template<bool plain, bool additive>
__attribute__((always_inline)) inline void paintFour(std::uint32_t* at, Words8 const (&s)[2], Words8 mul)
{
    Bytes16 const d = load4(at);
    Bytes16 const out = join(paint2<plain, additive>(s[0], lowHalf(d), mul), paint2<plain, additive>(s[1], highHalf(d), mul));
    std::memcpy(at, &out, 16);
}

// The row from pixel i on in groups of four, (fu, fv) being pixel i's position.
template<bool nearest, bool plain, bool additive>
__attribute__((always_inline)) inline void drawFours(Span const& span, Inner inner, std::uint32_t* row, int i, int to, std::int64_t fu, std::int64_t fv)
{
    Words8 const mul = span.mulLanes;
    Pixels4 u = (Pixels4 {} + static_cast<std::uint32_t>(fu - 32768)) + span.stepsU[3];
    Pixels4 v = (Pixels4 {} + static_cast<std::uint32_t>(fv - 32768)) + span.stepsV[3];
    for (; i + 4 <= to; i += 4) {
        Words8 s[2];
        bool const drawn = four<nearest>(span, inner, fu, fv, u, v, 3, s);
        fu += 4 * span.su;
        fv += 4 * span.sv;
        u += span.quadU;
        v += span.quadV;
        if (drawn)
            paintFour<plain, additive>(row + i, s, mul);
    }
    // The last one to three pixels as a group whose lanes past the row repeat
    // its last pixel, so they sample inside the picture wherever it does;
    // painted a whole pixel at a time, as paint4 does.
    int const left = to - i;
    if (left == 0)
        return;
    Words8 s[2];
    u = (Pixels4 {} + static_cast<std::uint32_t>(fu - 32768)) + span.stepsU[left - 1];
    v = (Pixels4 {} + static_cast<std::uint32_t>(fv - 32768)) + span.stepsV[left - 1];
    if (!four<nearest>(span, inner, fu, fv, u, v, left - 1, s))
        return;
    paintTail(row + i, left, paint4(s[0], s[1], tailOf(row + i, left), mul, plain, additive));
}

// A turned picture's rows in the frame, and the map from the frame to it.
struct Rows {
    PixelTarget target;
    double ia = 0, ib = 0, ic = 0, id = 0, itx = 0, ity = 0;
    // The picture's own first and last column, the clip's and the rows drawn.
    int left = 0, right = 0, x0 = 0, x1 = 0, from = 0, to = 0;
};

// Where row y is drawn: its pixels [from, to) from the picture's first
// column and the first one's position; none where from ≥ to. Left unset
// until found, as a block of them is found at a time.
struct RowSpan {
    std::uint32_t* row;
    int from, to;
    std::int64_t fu, fv;
};

__attribute__((always_inline)) inline RowSpan rowSpan(Span const& span, RowRuns const& runs, Rows const& rows, int y)
{
    double py = y + 0.5;
    double u0 = (rows.ia * (rows.left + 0.5)) + (rows.ic * py) + rows.itx;
    double v0 = (rows.ib * (rows.left + 0.5)) + (rows.id * py) + rows.ity;
    RowRun const run = runs.at(u0, v0);
    int const from = std::max(0, run.from);
    int const to = std::min(rows.right - rows.left, run.to);
    RowSpan drawn {};
    drawn.from = std::max({ from, run.drawnFrom, rows.x0 - rows.left });
    drawn.to = std::min({ to, run.drawnTo, rows.x1 - rows.left });
    if (drawn.from >= drawn.to)
        return drawn;
    PixelTarget const& target = rows.target;
    drawn.row = target.pixels + (static_cast<std::ptrdiff_t>(y + target.offsetY) * target.stride) + rows.left + target.offsetX;
    // 16.16 fixed point along the row, counted from the span's start.
    auto const fu = static_cast<std::int64_t>((u0 + (rows.ia * from)) * 65536), fv = static_cast<std::int64_t>((v0 + (rows.ib * from)) * 65536);
    drawn.fu = fu + ((drawn.from - from) * span.su);
    drawn.fv = fv + ((drawn.from - from) * span.sv);
    if (y + 1 < rows.to)
        prefetchRun(drawn.row + target.stride, drawn.from, drawn.to);
    return drawn;
}

// The rows of a picture are found a block at a time, then drawn: finding a
// row is a chain of arithmetic that held up the drawing of every row after
// it. Finds a turned picture's rows from `first` on, at most a block; how many.
int constexpr rowBlock = 32;

__attribute__((always_inline)) inline int findRows(Span const& span, RowRuns const& runs, Rows const& rows, int first, RowSpan (&found)[rowBlock])
{
    int const count = std::min(rowBlock, rows.to - first);
    for (int k = 0; k < count; ++k)
        found[k] = rowSpan(span, runs, rows, first + k);
    return count;
}

// A turned picture's rows, one loop per kind of paint so the loop over
// pixels holds no choices.
using PictureRows = void (*)(Span const&, RowRuns const&, Rows const&);
// Four pixels at a time.
PictureRows fourLanePicture(bool nearest, bool plain, bool additive);
// An upright picture's rows four pixels at a time.
void drawUpright(Upright const& picture, bool nearest, bool plain, bool additive);

#if defined(TAVRAS_WIDE_LANES)
// Eight filtered pixels at a time, where the processor has AVX2.
PictureRows eightLanePicture(bool plain, bool additive);
using UprightRows = void (*)(Upright const&);
// An upright picture's filtered rows, for a picture at least two pixels wide.
UprightRows eightLaneUpright(bool plain, bool additive);
// An upright picture's nearest rows, where it is not reduced or mirrored:
// false, having drawn nothing, elsewhere.
using NearestRows = bool (*)(Upright const&);
NearestRows eightLaneNearest(bool plain, bool additive);
__attribute__((target("avx2"))) void gatherRowsWide(std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count);
#endif

// Rows of a picture held as its distinct rows, a pixel at a time.
void gatherRowsOneByOne(std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count);

}
