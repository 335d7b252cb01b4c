#include "Platform/Compositor/SpanBlit.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// Eight filtered pixels at a time where the processor has AVX2, found once.
#define TAVRAS_WIDE_LANES 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tavras::platform {

namespace {

// Vectors g++ and clang both lower to the target's SIMD.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Doubles2 = double __attribute__((vector_size(16)));
using Longs2 = std::int64_t __attribute__((vector_size(16)));
using Ints2 = std::int32_t __attribute__((vector_size(8)));

// The helpers of a row are always inlined: g++ inlines no other function
// into the AVX2 ones below, whose target differs, and calls cost more there.
__attribute__((always_inline)) inline Bytes16 bytes(Pixels4 v) { return std::bit_cast<Bytes16>(v); }

// Bytes widened to 16-bit lanes by interleaving them with zero bytes, and
// lanes cut back to their low bytes: one instruction each, where a vector
// conversion takes several.
__attribute__((always_inline)) inline Words8 lowHalf(Bytes16 v)
{
    return std::bit_cast<Words8>(__builtin_shufflevector(v, Bytes16 {}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
__attribute__((always_inline)) inline Words8 highHalf(Bytes16 v)
{
    return std::bit_cast<Words8>(__builtin_shufflevector(v, Bytes16 {}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}
__attribute__((always_inline)) inline Bytes16 join(Words8 low, Words8 high)
{
    Bytes16 const l = std::bit_cast<Bytes16>(low), h = std::bit_cast<Bytes16>(high);
    return __builtin_shufflevector(l, h, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
}
__attribute__((always_inline)) inline bool clear(Bytes16 v)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &v, 16);
    return (halves[0] | halves[1]) == 0;
}

using Pixels2 = std::uint32_t __attribute__((vector_size(8)));

__attribute__((always_inline)) inline Pixels2 load2(std::uint32_t const* p)
{
    Pixels2 v;
    std::memcpy(&v, p, 8);
    return v;
}

__attribute__((always_inline)) inline Bytes16 load4(std::uint32_t const* p)
{
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// Asks for a frame row's pixels [from, to) of at most a few cache lines, to
// arrive while the row before them is drawn: a small picture's rows are far
// apart in a large frame and mostly not in the cache.
inline void prefetchRun(std::uint32_t const* row, int from, int to)
{
    __builtin_prefetch(row + from, 1);
    __builtin_prefetch(row + to - 1, 1);
}

// Two pixels' channels, each (p·(256 - f) + q·f) / 256 rounded down. The sum
// is taken as 256·p + (q - p)·f: below 2^16 either way, so
// the lanes wrapping on the way change nothing, and it costs one multiply.
__attribute__((always_inline)) inline Words8 lerp2(Words8 p, Words8 q, Words8 f) { return ((p << 8) + ((q - p) * f)) >> 8; }

inline Bytes16 gather4(std::uint32_t const* row, int const* columns)
{
    return bytes(Pixels4 { row[columns[0]], row[columns[1]], row[columns[2]], row[columns[3]] });
}

// Four pixels tinted (each channel times its level out of 256, rounded) and
// then added, each channel held at 255, or drawn over. The sum of an `over`
// is taken over whole pixels, so a colour above its alpha carries into the
// next channel just as it does in a pixel's 32-bit sum.
__attribute__((always_inline)) inline Bytes16 paint4(Words8 low, Words8 high, Bytes16 d, Words8 mul, bool plain, bool additive)
{
    if (!plain) {
        low = ((low * mul) + 128) >> 8;
        high = ((high * mul) + 128) >> 8;
    }
    if (additive) {
        auto saturated = [](Words8 sum) { return sum | (Words8 {} - (sum >> 8)); };
        return join(saturated(low + lowHalf(d)), saturated(high + highHalf(d)));
    }
    auto under = [](Words8 s, Words8 dw) {
        Words8 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 const t = (dw * inverse) + 128;
        return (t + (t >> 8)) >> 8;
    };
    return bytes(std::bit_cast<Pixels4>(join(low, high)) + std::bit_cast<Pixels4>(join(under(low, lowHalf(d)), under(high, highHalf(d)))));
}

// The first `count` (one to three) pixels of a row as a group, and the group
// painted back over them; spelled out, as loops become calls to memcpy.
__attribute__((always_inline)) inline Bytes16 tailOf(std::uint32_t const* row, int count)
{
    return bytes(Pixels4 { row[0], count > 1 ? row[1] : 0, count > 2 ? row[2] : 0, 0 });
}
__attribute__((always_inline)) inline void paintTail(std::uint32_t* row, int count, Bytes16 painted)
{
    Pixels4 const out = std::bit_cast<Pixels4>(painted);
    row[0] = out[0];
    if (count > 1)
        row[1] = out[1];
    if (count > 2)
        row[2] = out[2];
}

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

#if defined(TAVRAS_WIDE_LANES)
template<bool plain, bool additive>
__attribute__((target("avx2"))) void drawUprightWide(Upright const& p);
#endif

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
        (plain ? (paint.additive ? &drawUprightWide<true, true> : &drawUprightWide<true, false>)
               : (paint.additive ? &drawUprightWide<false, true> : &drawUprightWide<false, false>))(picture);
        return;
    }
#endif
    int copiedRow = -1;
    std::uint32_t const* copiedFrom = nullptr;
    for (int y = y0; y < y1; ++y) {
        double v = 0;
        std::uint32_t* const row = uprightRow(picture, y, v);
        if (!row)
            continue;
        int x = from;
        if (nearest) {
            int const sourceRow = std::min(static_cast<int>(v), source.height - 1);
            std::uint32_t const* src = source.pixels + (static_cast<std::ptrdiff_t>(sourceRow) * source.width);
            // An enlarged row of opaque pixels repeats the row above it.
            if (sourceRow == copiedRow && copiedFrom) {
                std::memcpy(row + from, copiedFrom + from, static_cast<std::size_t>(to - from) * 4);
                continue;
            }
            bool opaqueRow = plain && !paint.additive;
            for (int k = from; k < to && opaqueRow; ++k)
                opaqueRow = (src[columnAt[k - x0]] >> 24) == 255;
            copiedRow = opaqueRow ? sourceRow : -1;
            copiedFrom = opaqueRow ? row : nullptr;
            // A clear pixel leaves the frame as it is, so clear groups are passed over.
            for (; x + 4 <= to; x += 4) {
                Bytes16 const s = gather4(src, columnAt + (x - x0));
                if (clear(s))
                    continue;
                Bytes16 const out = paint4(lowHalf(s), highHalf(s), load4(row + x), mulLanes, plain, paint.additive);
                std::memcpy(row + x, &out, 16);
            }
            if (x < to) {
                int const last = to - 1 - x0;
                int const lanes[4] = { columnAt[x - x0], columnAt[std::min(x + 1 - x0, last)], columnAt[std::min(x + 2 - x0, last)], columnAt[last] };
                Bytes16 const s = gather4(src, lanes);
                if (!clear(s))
                    paintTail(row + x, to - x, paint4(lowHalf(s), highHalf(s), tailOf(row + x, to - x), mulLanes, plain, paint.additive));
            }
            continue;
        }
        auto const [r0, r1, fy] = filteredRows(source, v);
        Words8 const fyLanes = Words8 {} + fy;
        for (; x + 4 <= to; x += 4) {
            int const* const lefts = columnAt + (x - x0);
            int const* const rightsHere = rightAt + (x - x0);
            Bytes16 const tl = gather4(r0, lefts), tr = gather4(r0, rightsHere), bl = gather4(r1, lefts), br = gather4(r1, rightsHere);
            if (clear(tl | tr | bl | br))
                continue;
            std::uint32_t const* f = fractionAt + (x - x0);
            auto const at = [&](int k) { return static_cast<std::uint16_t>(f[k]); };
            Words8 const fx0 { at(0), at(0), at(0), at(0), at(1), at(1), at(1), at(1) }, fx1 { at(2), at(2), at(2), at(2), at(3), at(3), at(3), at(3) };
            Words8 const low = lerp2(lerp2(lowHalf(tl), lowHalf(tr), fx0), lerp2(lowHalf(bl), lowHalf(br), fx0), fyLanes);
            Words8 const high = lerp2(lerp2(highHalf(tl), highHalf(tr), fx1), lerp2(highHalf(bl), highHalf(br), fx1), fyLanes);
            Bytes16 const out = paint4(low, high, load4(row + x), mulLanes, plain, paint.additive);
            std::memcpy(row + x, &out, 16);
        }
        // The last one to three pixels as a group whose spare lanes repeat the last one.
        if (x < to) {
            int const last = to - 1 - x0;
            int const at[4] = { x - x0, std::min(x + 1 - x0, last), std::min(x + 2 - x0, last), last };
            int const lefts[4] = { columnAt[at[0]], columnAt[at[1]], columnAt[at[2]], columnAt[at[3]] };
            int const rightsHere[4] = { rightAt[at[0]], rightAt[at[1]], rightAt[at[2]], rightAt[at[3]] };
            Bytes16 const tl = gather4(r0, lefts), tr = gather4(r0, rightsHere), bl = gather4(r1, lefts), br = gather4(r1, rightsHere);
            if (!clear(tl | tr | bl | br)) {
                auto const f = [&](int k) { return static_cast<std::uint16_t>(fractionAt[at[k]]); };
                Words8 const fx0 { f(0), f(0), f(0), f(0), f(1), f(1), f(1), f(1) }, fx1 { f(2), f(2), f(2), f(2), f(3), f(3), f(3), f(3) };
                Words8 const low = lerp2(lerp2(lowHalf(tl), lowHalf(tr), fx0), lerp2(lowHalf(bl), lowHalf(br), fx0), fyLanes);
                Words8 const high = lerp2(lerp2(highHalf(tl), highHalf(tr), fx1), lerp2(highHalf(bl), highHalf(br), fx1), fyLanes);
                paintTail(row + x, to - x, paint4(low, high, tailOf(row + x, to - x), mulLanes, plain, paint.additive));
            }
        }
    }
}

// The part [lo, hi) of a row where first ≤ start + step·x < limit, from a range of x.
void narrow(double start, double step, double first, double limit, double& lo, double& hi)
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
int endPixel(double end) { return static_cast<int>(std::clamp(std::ceil(end - 1e-9), -1e9, 1e9)); }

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
    // row is divided out.
    __attribute__((always_inline)) RowRun at(double u0, double v0) const
    {
        if (!flat_) {
            Doubles2 const firsts = larger((firstU_ - u0) * overU_, (firstV_ - v0) * overV_);
            Doubles2 const lasts = smaller((lastU_ - u0) * overU_, (lastV_ - v0) * overV_);
            double const lo = std::max(0.0, firsts[0]), hi = std::min(static_cast<double>(length_), lasts[0]);
            RowRun run;
            if (clearOfPixels(Doubles2 { lo, hi }, run.from, run.to)
                && clearOfPixels(Doubles2 { std::max(lo, firsts[1]), std::min(hi, lasts[1]) }, run.drawnFrom, run.drawnTo))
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
    // the reciprocal can have moved them.
    __attribute__((always_inline)) static bool clearOfPixels(Doubles2 end, int& first, int& second)
    {
        Doubles2 const z = end - 1e-9;
        // Held in range before they are converted; ends out of it fail.
        Doubles2 const held = larger(smaller(z, Doubles2 {} + 1e8), Doubles2 {} - 1e8);
        Doubles2 const truncated = __builtin_convertvector(__builtin_convertvector(held, Ints2), Doubles2);
        Doubles2 const pixel = truncated + std::bit_cast<Doubles2>((truncated < held) & std::bit_cast<Longs2>(Doubles2 { 1, 1 }));
        Doubles2 const gap = pixel - z;
        Longs2 const apart = (z < 1e8) & (z > -1e8) & (gap > 1e-6) & (gap < 1 - 1e-6);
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

// A pixel's lane both halves of a pair of 16-bit lanes, as lerp2 takes it.
__attribute__((always_inline)) inline Pixels4 spread(Pixels4 fractions) { return fractions | (fractions << 16); }

// Rows and width below 32768 each.
__attribute__((always_inline)) inline Pixels4 timesWidth(Pixels4 rows, Pixels4 width)
{
#if defined(__SSE2__)
    return std::bit_cast<Pixels4>(_mm_madd_epi16(std::bit_cast<__m128i>(rows), std::bit_cast<__m128i>(width)));
#else
    return rows * width;
#endif
}

// Two pixels' channels: the same as paint4 on each of them where no colour
// exceeds its alpha.
template<bool plain, bool additive>
__attribute__((always_inline)) inline Words8 paint2(Words8 s, Words8 d, Words8 mul)
{
    if constexpr (!plain)
        s = ((s * mul) + 128) >> 8;
    if constexpr (additive) {
        Words8 const sum = s + d;
        return sum | (Words8 {} - (sum >> 8));
    } else {
        Words8 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 t = (d * inverse) + 128;
        t = (t + (t >> 8)) >> 8;
        return s + t;
    }
}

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
// column and the first one's position; none where from ≥ to.
struct RowSpan {
    std::uint32_t* row = nullptr;
    int from = 0, to = 0;
    std::int64_t fu = 0, fv = 0;
};

__attribute__((always_inline)) inline RowSpan rowSpan(Span const& span, RowRuns const& runs, Rows const& rows, int y)
{
    double py = y + 0.5;
    double u0 = (rows.ia * (rows.left + 0.5)) + (rows.ic * py) + rows.itx;
    double v0 = (rows.ib * (rows.left + 0.5)) + (rows.id * py) + rows.ity;
    RowRun const run = runs.at(u0, v0);
    int const from = std::max(0, run.from);
    int const to = std::min(rows.right - rows.left, run.to);
    RowSpan drawn;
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

template<bool nearest, bool plain, bool additive>
void drawPicture(Span const& span, RowRuns const& runs, Rows const& rows)
{
    for (int y = rows.from; y < rows.to; ++y) {
        RowSpan const r = rowSpan(span, runs, rows, y);
        if (r.from < r.to)
            drawFours<nearest, plain, additive>(span, innerOf(span, r.to - r.from, r.fu, r.fv), r.row, r.from, r.to, r.fu, r.fv);
    }
}

#if defined(TAVRAS_WIDE_LANES)

// Eight pixels in 256-bit vectors, each half of it the four pixels the
// 128-bit helpers above take, so every lane holds what theirs does. Cast
// with the builtin: std::bit_cast would pass them without AVX.
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

__attribute__((target("avx2"), always_inline)) inline Words16 lowHalves(Bytes32 v)
{
    return __builtin_bit_cast(Words16, __builtin_shufflevector(v, Bytes32 {}, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, 16, 48, 17, 49, 18, 50,
        19, 51, 20, 52, 21, 53, 22, 54, 23, 55));
}
__attribute__((target("avx2"), always_inline)) inline Words16 highHalves(Bytes32 v)
{
    return __builtin_bit_cast(Words16, __builtin_shufflevector(v, Bytes32 {}, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47, 24, 56, 25, 57,
        26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63));
}
__attribute__((target("avx2"), always_inline)) inline Bytes32 joinHalves(Words16 low, Words16 high)
{
    Bytes32 const l = __builtin_bit_cast(Bytes32, low), h = __builtin_bit_cast(Bytes32, high);
    return __builtin_shufflevector(l, h, 0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46, 16, 18, 20, 22, 24, 26, 28, 30, 48, 50, 52, 54, 56,
        58, 60, 62);
}
__attribute__((target("avx2"), always_inline)) inline Words16 lerp4(Words16 p, Words16 q, Words16 f) { return ((p << 8) + ((q - p) * f)) >> 8; }

template<bool plain>
__attribute__((target("avx2"), always_inline)) inline Words16 tint4Lanes(Words16 s, Words16 mul)
{
    if constexpr (!plain)
        s = ((s * mul) + 128) >> 8;
    return s;
}

// What is left of the frame's channels d under tinted samples s.
__attribute__((target("avx2"), always_inline)) inline Words16 under4Lanes(Words16 s, Words16 d)
{
    Words16 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    Words16 t = (d * inverse) + 128;
    t = (t + (t >> 8)) >> 8;
    return t;
}

template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline Words16 paint4Lanes(Words16 s, Words16 d, Words16 mul)
{
    s = tint4Lanes<plain>(s, mul);
    if constexpr (additive) {
        Words16 const sum = s + d;
        return sum | (Words16 {} - (sum >> 8));
    } else {
        return s + under4Lanes(s, d);
    }
}

__attribute__((target("avx2"), always_inline)) inline Pixels8 spread8(Pixels8 fractions) { return fractions | (fractions << 16); }

__attribute__((target("avx2"), always_inline)) inline Pixels8 pairs(std::uint32_t const* p0, std::uint32_t const* p1, std::uint32_t const* p2, std::uint32_t const* p3)
{
    Pixels4 const low = __builtin_shufflevector(load2(p0), load2(p1), 0, 1, 2, 3), high = __builtin_shufflevector(load2(p2), load2(p3), 0, 1, 2, 3);
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Eight sums of whole pixels: a colour above its alpha carries into the next
// channel, as where four at a time sums a pixel alone.
__attribute__((target("avx2"), always_inline)) inline Bytes32 wholePixelSums(Bytes32 a, Bytes32 b)
{
    return __builtin_bit_cast(Bytes32, __builtin_bit_cast(Pixels8, a) + __builtin_bit_cast(Pixels8, b));
}

// A group's first count (1 to 8) pixels, written without a masked store,
// which costs many times a plain one on the processors we measure.
__attribute__((target("avx2"), always_inline)) inline void writeFirst(std::uint32_t* at, int count, Bytes32 out)
{
    Bytes16 const low = __builtin_shufflevector(out, out, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    Bytes16 const high = __builtin_shufflevector(out, out, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    if (count < 4) {
        paintTail(at, count, low);
        return;
    }
    std::memcpy(at, &low, 16);
    if (count == 8)
        std::memcpy(at + 4, &high, 16);
    else if (count > 4)
        paintTail(at + 4, count - 4, high);
}

// What every row of a picture draws with, set up once a picture and held
// apart from the Span, which would be read again after each pixel written.
struct WideLanes {
    PixelSource source;
    std::int64_t su, sv;
    Pixels8 width, stepsU, stepsV, stepU, stepV, order;
    Words16 mul;
};

__attribute__((target("avx2"), always_inline)) inline bool allInside(Pixels8 u, Pixels8 v, Pixels8 innerU, Pixels8 innerV)
{
    return _mm256_movemask_epi8(__builtin_bit_cast(__m256i, (u < innerU) & (v < innerV))) == -1;
}

// The filtered samples of eight pixels all inside the picture by half a
// pixel, at positions u, v less half a pixel, as the channels of pixels
// 0, 1, 4, 5 and of 2, 3, 6, 7; false where all of them are clear.
__attribute__((target("avx2"), always_inline)) inline bool eightInside(PixelSource const& source, Pixels8 width, Pixels8 u, Pixels8 v, Words16& low, Words16& high)
{
    Pixels8 const at = __builtin_bit_cast(Pixels8, _mm256_madd_epi16(__builtin_bit_cast(__m256i, v >> 16), __builtin_bit_cast(__m256i, width))) + (u >> 16);
    std::uint32_t const* p[8];
    for (int k = 0; k < 8; ++k)
        p[k] = source.pixels + at[k];
    // Lanes of the pairs run pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so one
    // shuffle within each half parts the columns.
    Pixels8 const top0 = pairs(p[0], p[1], p[4], p[5]), top1 = pairs(p[2], p[3], p[6], p[7]);
    Pixels8 const bottom0 = pairs(p[0] + source.width, p[1] + source.width, p[4] + source.width, p[5] + source.width);
    Pixels8 const bottom1 = pairs(p[2] + source.width, p[3] + source.width, p[6] + source.width, p[7] + source.width);
    Bytes32 const tl = __builtin_bit_cast(Bytes32, __builtin_shufflevector(top0, top1, 0, 2, 8, 10, 4, 6, 12, 14));
    Bytes32 const tr = __builtin_bit_cast(Bytes32, __builtin_shufflevector(top0, top1, 1, 3, 9, 11, 5, 7, 13, 15));
    Bytes32 const bl = __builtin_bit_cast(Bytes32, __builtin_shufflevector(bottom0, bottom1, 0, 2, 8, 10, 4, 6, 12, 14));
    Bytes32 const br = __builtin_bit_cast(Bytes32, __builtin_shufflevector(bottom0, bottom1, 1, 3, 9, 11, 5, 7, 13, 15));
    __m256i const any = __builtin_bit_cast(__m256i, tl | tr | bl | br);
    if (_mm256_testz_si256(any, any))
        return false;
    // A clear pixel among them comes out as the frame's pixel it lies on.
    Pixels8 const xs = spread8((u >> 8) & 255), ys = spread8((v >> 8) & 255);
    Words16 const fx0 = __builtin_bit_cast(Words16, __builtin_shufflevector(xs, xs, 0, 0, 1, 1, 4, 4, 5, 5));
    Words16 const fx1 = __builtin_bit_cast(Words16, __builtin_shufflevector(xs, xs, 2, 2, 3, 3, 6, 6, 7, 7));
    Words16 const fy0 = __builtin_bit_cast(Words16, __builtin_shufflevector(ys, ys, 0, 0, 1, 1, 4, 4, 5, 5));
    Words16 const fy1 = __builtin_bit_cast(Words16, __builtin_shufflevector(ys, ys, 2, 2, 3, 3, 6, 6, 7, 7));
    low = lerp4(lerp4(lowHalves(tl), lowHalves(tr), fx0), lerp4(lowHalves(bl), lowHalves(br), fx0), fy0);
    high = lerp4(lerp4(highHalves(tl), highHalves(tr), fx1), lerp4(highHalves(bl), highHalves(br), fx1), fy1);
    return true;
}

// The row's last one to seven pixels at i as one group whose lanes past the
// row repeat its last pixel, drawn where all of it lies inside the picture by
// half a pixel; false, having drawn nothing, elsewhere. Only the row's own
// pixels are read and written: the frame may end where the row does.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline bool drawLast(
    WideLanes const& lanes, Pixels8 innerU, Pixels8 innerV, std::uint32_t* at, int count, Pixels8 u, Pixels8 v)
{
    __m256i const repeated = _mm256_min_epi32(__builtin_bit_cast(__m256i, lanes.order), _mm256_set1_epi32(count - 1));
    u = __builtin_bit_cast(Pixels8, _mm256_permutevar8x32_epi32(__builtin_bit_cast(__m256i, u), repeated));
    v = __builtin_bit_cast(Pixels8, _mm256_permutevar8x32_epi32(__builtin_bit_cast(__m256i, v), repeated));
    if (!allInside(u, v, innerU, innerV))
        return false;
    Words16 low, high;
    if (!eightInside(lanes.source, lanes.width, u, v, low, high))
        return true;
    __m256i const real = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), __builtin_bit_cast(__m256i, lanes.order));
    Bytes32 const d = __builtin_bit_cast(Bytes32, _mm256_maskload_epi32(reinterpret_cast<int const*>(at), real));
    Bytes32 out;
    if constexpr (additive) {
        out = joinHalves(paint4Lanes<plain, additive>(low, lowHalves(d), lanes.mul), paint4Lanes<plain, additive>(high, highHalves(d), lanes.mul));
    } else {
        low = tint4Lanes<plain>(low, lanes.mul);
        high = tint4Lanes<plain>(high, lanes.mul);
        Bytes32 const s = joinHalves(low, high), t = joinHalves(under4Lanes(low, lowHalves(d)), under4Lanes(high, highHalves(d)));
        // The pixels past the last whole group of four are summed a whole
        // pixel at a time, as paint4 sums a row's last few; the same sums
        // but where a colour exceeds its alpha.
        __m256i const whole = _mm256_cmpgt_epi32(__builtin_bit_cast(__m256i, lanes.order), _mm256_set1_epi32((count & ~3) - 1));
        out = __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(__builtin_bit_cast(__m256i, s + t), __builtin_bit_cast(__m256i, wholePixelSums(s, t)), whole));
    }
    writeFirst(at, count, out);
    return true;
}

// A row of filtered samples, eight pixels at a time while all eight lie
// inside the picture by half a pixel, four at a time elsewhere.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline void drawWide(
    Span const& span, WideLanes const& lanes, std::uint32_t* row, int from, int to, std::int64_t fu, std::int64_t fv)
{
    Inner const inner = innerOf(span, to - from, fu, fv);
    Pixels8 const innerU = Pixels8 {} + inner.u, innerV = Pixels8 {} + inner.v;
    Pixels8 u = (Pixels8 {} + static_cast<std::uint32_t>(fu - 32768)) + lanes.stepsU;
    Pixels8 v = (Pixels8 {} + static_cast<std::uint32_t>(fv - 32768)) + lanes.stepsV;
    // Pixel i's position, found only where four at a time draws from it.
    auto const positionU = [&](int pixel) { return fu + ((pixel - from) * lanes.su); };
    auto const positionV = [&](int pixel) { return fv + ((pixel - from) * lanes.sv); };
    int i = from;
    for (; i + 8 <= to; i += 8, u += lanes.stepU, v += lanes.stepV) {
        if (!allInside(u, v, innerU, innerV)) {
            Words8 s[2];
            Pixels4 const u0 = __builtin_shufflevector(u, u, 0, 1, 2, 3), v0 = __builtin_shufflevector(v, v, 0, 1, 2, 3);
            Pixels4 const u1 = __builtin_shufflevector(u, u, 4, 5, 6, 7), v1 = __builtin_shufflevector(v, v, 4, 5, 6, 7);
            if (four<false>(span, inner, positionU(i), positionV(i), u0, v0, 3, s))
                paintFour<plain, additive>(row + i, s, span.mulLanes);
            if (four<false>(span, inner, positionU(i + 4), positionV(i + 4), u1, v1, 3, s))
                paintFour<plain, additive>(row + i + 4, s, span.mulLanes);
            continue;
        }
        Words16 low, high;
        if (!eightInside(lanes.source, lanes.width, u, v, low, high))
            continue;
        Bytes32 d;
        std::memcpy(&d, row + i, 32);
        Bytes32 const out = joinHalves(paint4Lanes<plain, additive>(low, lowHalves(d), lanes.mul), paint4Lanes<plain, additive>(high, highHalves(d), lanes.mul));
        std::memcpy(row + i, &out, 32);
    }
    if (i < to && !drawLast<plain, additive>(lanes, innerU, innerV, row + i, to - i, u, v))
        drawFours<false, plain, additive>(span, inner, row, i, to, positionU(i), positionV(i));
}

// drawPicture with drawWide: all rows in one call, so the 256-bit state is
// set up and left once a picture.
template<bool plain, bool additive>
__attribute__((target("avx2"))) void drawPictureWide(Span const& span, RowRuns const& runs, Rows const& rows)
{
    WideLanes lanes;
    lanes.source = span.source;
    lanes.su = span.su;
    lanes.sv = span.sv;
    lanes.width = Pixels8 {} + static_cast<std::uint32_t>(span.source.width);
    std::memcpy(&lanes.stepsU, span.eightU, 32);
    std::memcpy(&lanes.stepsV, span.eightV, 32);
    lanes.stepU = Pixels8 {} + static_cast<std::uint32_t>(8 * span.su);
    lanes.stepV = Pixels8 {} + static_cast<std::uint32_t>(8 * span.sv);
    lanes.order = Pixels8 { 0, 1, 2, 3, 4, 5, 6, 7 };
    lanes.mul = __builtin_shufflevector(span.mulLanes, span.mulLanes, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    for (int y = rows.from; y < rows.to; ++y) {
        RowSpan const r = rowSpan(span, runs, rows, y);
        if (r.from < r.to)
            drawWide<plain, additive>(span, lanes, r.row, r.from, r.to, r.fu, r.fv);
    }
}

#endif

}

namespace {

std::atomic<bool> wideLanesAllowed { true };

}

#if defined(TAVRAS_WIDE_LANES)

namespace {

// Eight pixels of an upright picture's row as the filtered rows read them:
// where the two columns of each pixel's pair start (the one before the last
// for a picture's last column, so no read leaves its row), whether its left
// and right column is the pair's second, and its fractions as lerp4 takes
// them.
struct alignas(32) UprightGroup {
    int pairAt[8];
    std::uint32_t leftSecond[8], rightSecond[8];
    std::uint16_t fx0[16], fx1[16];
};

__attribute__((target("avx2"), always_inline)) inline __m256i load8(void const* at) { return _mm256_loadu_si256(static_cast<__m256i const*>(at)); }

// Eight filtered samples of an upright picture in rows r0 and r1: each half
// the arithmetic of a group of four. False where all of them are clear.
__attribute__((target("avx2"), always_inline)) inline bool uprightEight(FilteredRows const& rows, UprightGroup const& g, Words16 fy, Words16 (&s)[2])
{
    int const* const at = g.pairAt;
    // Lanes of the pairs run pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
    Pixels8 const top0 = pairs(rows.r0 + at[0], rows.r0 + at[1], rows.r0 + at[4], rows.r0 + at[5]);
    Pixels8 const top1 = pairs(rows.r0 + at[2], rows.r0 + at[3], rows.r0 + at[6], rows.r0 + at[7]);
    Pixels8 const bottom0 = pairs(rows.r1 + at[0], rows.r1 + at[1], rows.r1 + at[4], rows.r1 + at[5]);
    Pixels8 const bottom1 = pairs(rows.r1 + at[2], rows.r1 + at[3], rows.r1 + at[6], rows.r1 + at[7]);
    __m256i const firstTop = __builtin_bit_cast(__m256i, __builtin_shufflevector(top0, top1, 0, 2, 8, 10, 4, 6, 12, 14));
    __m256i const secondTop = __builtin_bit_cast(__m256i, __builtin_shufflevector(top0, top1, 1, 3, 9, 11, 5, 7, 13, 15));
    __m256i const firstBottom = __builtin_bit_cast(__m256i, __builtin_shufflevector(bottom0, bottom1, 0, 2, 8, 10, 4, 6, 12, 14));
    __m256i const secondBottom = __builtin_bit_cast(__m256i, __builtin_shufflevector(bottom0, bottom1, 1, 3, 9, 11, 5, 7, 13, 15));
    __m256i const leftSecond = load8(g.leftSecond), rightSecond = load8(g.rightSecond);
    Bytes32 const tl = __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(firstTop, secondTop, leftSecond));
    Bytes32 const tr = __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(firstTop, secondTop, rightSecond));
    Bytes32 const bl = __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(firstBottom, secondBottom, leftSecond));
    Bytes32 const br = __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(firstBottom, secondBottom, rightSecond));
    __m256i const any = __builtin_bit_cast(__m256i, tl | tr | bl | br);
    if (_mm256_testz_si256(any, any))
        return false;
    Words16 const fx0 = __builtin_bit_cast(Words16, load8(g.fx0)), fx1 = __builtin_bit_cast(Words16, load8(g.fx1));
    s[0] = lerp4(lerp4(lowHalves(tl), lowHalves(tr), fx0), lerp4(lowHalves(bl), lowHalves(br), fx0), fy);
    s[1] = lerp4(lerp4(highHalves(tl), highHalves(tr), fx1), lerp4(highHalves(bl), highHalves(br), fx1), fy);
    return true;
}

// paint4 on each half.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline Bytes32 paintEight(Words16 const (&s)[2], Bytes32 d, Words16 mul)
{
    if constexpr (additive) {
        return joinHalves(paint4Lanes<plain, true>(s[0], lowHalves(d), mul), paint4Lanes<plain, true>(s[1], highHalves(d), mul));
    } else {
        Words16 const low = tint4Lanes<plain>(s[0], mul), high = tint4Lanes<plain>(s[1], mul);
        // What is left of the frame under them, added over whole pixels.
        Words16 const underLow = under4Lanes(low, lowHalves(d)), underHigh = under4Lanes(high, highHalves(d));
        return wholePixelSums(joinHalves(low, high), joinHalves(underLow, underHigh));
    }
}

// An upright picture's filtered rows eight pixels at a time, its columns'
// groups found once for all its rows. A picture at least two pixels wide.
template<bool plain, bool additive>
__attribute__((target("avx2"))) void drawUprightWide(Upright const& p)
{
    Words16 const mul = __builtin_shufflevector(p.mulLanes, p.mulLanes, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    int const count = p.to - p.from, groups = (count + 7) / 8, left = count - ((groups - 1) * 8);
    thread_local std::vector<UprightGroup> groupStore;
    std::vector<UprightGroup>& store = groupStore;
    store.resize(static_cast<std::size_t>(groups));
    UprightGroup* const groupAt = store.data();
    __m256i const lastPair = _mm256_set1_epi32(p.source.width - 2);
    for (int j = 0; j < groups; ++j) {
        int const first = p.from + (j * 8) - p.x0;
        __m256i columns, rights, fractions;
        if (j + 1 < groups) {
            columns = load8(p.columnAt + first);
            rights = load8(p.rightAt + first);
            fractions = load8(p.fractionAt + first);
        } else {
            // The spare lanes repeat the row's last pixel.
            int lefts[8], rightsHere[8], fractionsHere[8];
            for (int lane = 0; lane < 8; ++lane) {
                int const k = std::min(first + lane, p.to - 1 - p.x0);
                lefts[lane] = p.columnAt[k];
                rightsHere[lane] = p.rightAt[k];
                fractionsHere[lane] = static_cast<int>(p.fractionAt[k]);
            }
            columns = load8(lefts);
            rights = load8(rightsHere);
            fractions = load8(fractionsHere);
        }
        UprightGroup& g = groupAt[j];
        __m256i const pair = _mm256_min_epi32(columns, lastPair);
        __m256i const leftSecond = _mm256_cmpgt_epi32(columns, pair), rightSecond = _mm256_cmpgt_epi32(rights, pair);
        Pixels8 const xs = spread8(__builtin_bit_cast(Pixels8, fractions));
        Pixels8 const fx0 = __builtin_shufflevector(xs, xs, 0, 0, 1, 1, 4, 4, 5, 5), fx1 = __builtin_shufflevector(xs, xs, 2, 2, 3, 3, 6, 6, 7, 7);
        std::memcpy(g.pairAt, &pair, 32);
        std::memcpy(g.leftSecond, &leftSecond, 32);
        std::memcpy(g.rightSecond, &rightSecond, 32);
        std::memcpy(g.fx0, &fx0, 32);
        std::memcpy(g.fx1, &fx1, 32);
    }
    int const last = p.from + ((groups - 1) * 8);
    __m256i const lastMask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (int y = p.y0; y < p.y1; ++y) {
        double v = 0;
        std::uint32_t* const row = uprightRow(p, y, v);
        if (!row)
            continue;
        FilteredRows const rows = filteredRows(p.source, v);
        Words16 const fy = Words16 {} + rows.fy;
        Words16 s[2];
        for (int j = 0; j + 1 < groups; ++j) {
            if (!uprightEight(rows, groupAt[j], fy, s))
                continue;
            std::uint32_t* const at = row + p.from + (j * 8);
            Bytes32 d;
            std::memcpy(&d, at, 32);
            Bytes32 const out = paintEight<plain, additive>(s, d, mul);
            std::memcpy(at, &out, 32);
        }
        // The last group reads and writes the frame only where the row has pixels.
        if (uprightEight(rows, groupAt[groups - 1], fy, s)) {
            std::uint32_t* const at = row + last;
            writeFirst(at, left, paintEight<plain, additive>(s, __builtin_bit_cast(Bytes32, _mm256_maskload_epi32(reinterpret_cast<int const*>(at), lastMask)), mul));
        }
    }
}

}

#endif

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
    // One loop per kind of paint, so the loop over pixels holds no choices.
    using Draw = void (*)(Span const&, RowRuns const&, Rows const&);
    Draw draw = paint.nearest ? (plain ? (paint.additive ? &drawPicture<true, true, true> : &drawPicture<true, true, false>)
                                       : (paint.additive ? &drawPicture<true, false, true> : &drawPicture<true, false, false>))
                              : (plain ? (paint.additive ? &drawPicture<false, true, true> : &drawPicture<false, true, false>)
                                       : (paint.additive ? &drawPicture<false, false, true> : &drawPicture<false, false, false>));
#if defined(TAVRAS_WIDE_LANES)
    if (!paint.nearest && wideLanesAvailable() && wideLanesAllowed.load(std::memory_order_relaxed))
        draw = plain ? (paint.additive ? &drawPictureWide<true, true> : &drawPictureWide<true, false>)
                     : (paint.additive ? &drawPictureWide<false, true> : &drawPictureWide<false, false>);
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

namespace {

// Four pixels at a time in 16-bit lanes, with the rounding and saturation
// pixman uses.

inline Bytes16 over4(Bytes16 s, Bytes16 d)
{
    auto half = [](Words8 sw, Words8 dw) {
        Words8 const inverse = 255 - __builtin_shufflevector(sw, sw, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 t = (dw * inverse) + 128;
        t = (t + (t >> 8)) >> 8;
        Words8 const sum = sw + t;
        // Past 255 only where a source colour exceeds its alpha.
        return sum | (Words8 {} - (sum >> 8));
    };
    return join(half(lowHalf(s), lowHalf(d)), half(highHalf(s), highHalf(d)));
}

inline void overInto(std::uint32_t* target, std::uint32_t const* source, int count)
{
    Bytes16 s, d;
    if (count == 4) {
        std::memcpy(&s, source, 16);
        std::memcpy(&d, target, 16);
        d = over4(s, d);
        std::memcpy(target, &d, 16);
        return;
    }
    std::uint32_t ss[4] = {}, dd[4] = {};
    std::memcpy(ss, source, static_cast<std::size_t>(count) * 4);
    std::memcpy(dd, target, static_cast<std::size_t>(count) * 4);
    std::memcpy(&s, ss, 16);
    std::memcpy(&d, dd, 16);
    d = over4(s, d);
    std::memcpy(dd, &d, 16);
    std::memcpy(target, dd, static_cast<std::size_t>(count) * 4);
}

}

void overRow(std::uint32_t* target, std::uint32_t const* source, int count)
{
    for (int i = 0; i < count; i += 4)
        overInto(target + i, source + i, std::min(4, count - i));
}

void gatherRow(std::uint32_t* target, std::uint32_t const* row, int const* columns, int count, bool replace)
{
    if (replace) {
        for (int i = 0; i < count; ++i)
            target[i] = row[columns[i]];
        return;
    }
    for (int i = 0; i < count; i += 4) {
        int const n = std::min(4, count - i);
        std::uint32_t gathered[4] = {};
        for (int k = 0; k < n; ++k)
            gathered[k] = row[columns[i + k]];
        overInto(target + i, gathered, n);
    }
}

#if defined(TAVRAS_WIDE_LANES)

namespace {

// Eight columns that each are the one before them or the next read at most
// eight neighbouring pixels: one load and one shuffle.
__attribute__((target("avx2"), always_inline)) inline Bytes32 gatherSteps8(std::uint32_t const* row, int const* columns)
{
    __m256i const at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns)), _mm256_set1_epi32(columns[0]));
    __m256i const pixels = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(row + columns[0]));
    return __builtin_bit_cast(Bytes32, _mm256_permutevar8x32_epi32(pixels, at));
}

__attribute__((target("avx2"), always_inline)) inline void gatherDown(
    std::uint32_t* to, std::uint32_t const* past, std::size_t stride, std::uint32_t const* row, int const* columns)
{
    Bytes32 const out = gatherSteps8(row, columns);
    for (; to != past; to += stride)
        std::memcpy(to, &out, 32);
}

__attribute__((target("avx2"))) void gatherRowsWide(
    std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count)
{
    int const last = count - 8;
    for (int r = 0; r < rows;) {
        int const end = std::min(rows, r + held[r].repeats);
        std::uint32_t const* row = pixels + held[r].at;
        std::uint32_t* const first = target + (static_cast<std::size_t>(r) * stride);
        std::uint32_t const* const past = target + (static_cast<std::size_t>(end) * stride);
        r = end;
        if (last < 0) {
            Bytes32 const out = gatherSteps8(row, columns);
            for (std::uint32_t* to = first; to != past; to += stride)
                writeFirst(to, count, out);
            continue;
        }
        // Each group goes down the rows that repeat this one; the last ends
        // with the row, over pixels the one before it wrote already.
        for (int i = 0; i < last; i += 8)
            gatherDown(first + i, past + i, stride, row, columns + i);
        gatherDown(first + last, past + last, stride, row, columns + last);
    }
}

}

#endif

namespace {

#if defined(TAVRAS_WIDE_LANES)
// Asked once for all, where asking each box would cost what a small box does.
bool const wideGathers = wideLanesAvailable();
#endif

// Kept out of gatherRows, whose calls would otherwise all save the
// registers this one needs.
__attribute__((noinline)) void gatherRowsOneByOne(
    std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count)
{
    for (int r = 0; r < rows;) {
        int const end = std::min(rows, r + held[r].repeats);
        std::uint32_t* row = target + (static_cast<std::size_t>(r) * stride);
        gatherRow(row, pixels + held[r].at, columns, count, true);
        // A row the same as the one just written comes from cache.
        for (++r, row += stride; r < end; ++r, row += stride)
            std::memcpy(row, row - stride, static_cast<std::size_t>(count) * 4);
    }
}

}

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
