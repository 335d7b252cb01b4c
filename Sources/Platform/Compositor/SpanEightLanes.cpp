#include "Platform/Compositor/SpanPaths.hpp"

#if defined(TAVRAS_WIDE_LANES)

#include <vector>

namespace tavras::platform::spans {

namespace {

// What every row of a picture draws with, set up once a picture and held
// apart from the Span, which would be read again after each pixel written.
struct WideLanes {
    PixelSource source;
    std::int64_t su, sv;
    Pixels8 width, stepsU, stepsV, stepU, stepV, order;
    Words16 mul;
    // A picture with its edges repeated is read from its corner outside it,
    // at positions this much (a pixel, or nothing) further on.
    std::uint32_t shift;
};

// Whether eight pixels are all clear.
__attribute__((target("avx2"), always_inline)) inline bool clearEight(Bytes32 s)
{
    __m256i const lanes = __builtin_bit_cast(__m256i, s);
    return _mm256_testz_si256(lanes, lanes) != 0;
}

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
    if (clearEight(tl | tr | bl | br))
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

// paint4 on each half of a group.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline Bytes32 paintGroup(WideLanes const& lanes, Words16 low, Words16 high, Bytes32 d)
{
    return joinHalves(paint4Lanes<plain, additive>(low, lowHalves(d), lanes.mul), paint4Lanes<plain, additive>(high, highHalves(d), lanes.mul));
}

// paintGroup for a group that ends a row: the lanes from `firstWhole` on, the
// pixels past the row's last whole group of four, are summed a whole pixel at
// a time, as paint4 sums a row's last few; the same sums but where a colour
// exceeds its alpha.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline Bytes32 paintRowEnd(WideLanes const& lanes, Words16 low, Words16 high, Bytes32 d, int firstWhole)
{
    if constexpr (additive) {
        return paintGroup<plain, additive>(lanes, low, high, d);
    } else {
        __m256i const whole = _mm256_cmpgt_epi32(__builtin_bit_cast(__m256i, lanes.order), _mm256_set1_epi32(firstWhole - 1));
        low = tint4Lanes<plain>(low, lanes.mul);
        high = tint4Lanes<plain>(high, lanes.mul);
        Bytes32 const s = joinHalves(low, high), t = joinHalves(under4Lanes(low, lowHalves(d)), under4Lanes(high, highHalves(d)));
        return __builtin_bit_cast(Bytes32, _mm256_blendv_epi8(__builtin_bit_cast(__m256i, s + t), __builtin_bit_cast(__m256i, wholePixelSums(s, t)), whole));
    }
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
    writeFirst(at, count, paintRowEnd<plain, additive>(lanes, low, high, d, count & ~3));
    return true;
}

// A row of nine to sixteen pixels at `at`, most rows of a small picture, as
// two groups that overlap, the second `back` pixels on: both are read before
// either is written, so a pixel in both comes out the same from each. Drawn
// where all of it lies inside the picture by half a pixel; false, having
// drawn nothing, elsewhere.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline bool drawTwo(
    WideLanes const& lanes, Pixels8 innerU, Pixels8 innerV, std::uint32_t* at, int back, Pixels8 u, Pixels8 v)
{
    Pixels8 const backU = u + static_cast<std::uint32_t>(back * lanes.su), backV = v + static_cast<std::uint32_t>(back * lanes.sv);
    if (!allInside(u, v, innerU, innerV) || !allInside(backU, backV, innerU, innerV))
        return false;
    Bytes32 first, second;
    std::memcpy(&first, at, 32);
    std::memcpy(&second, at + back, 32);
    Words16 low, high;
    if (eightInside(lanes.source, lanes.width, u, v, low, high)) {
        Bytes32 const out = paintGroup<plain, additive>(lanes, low, high, first);
        std::memcpy(at, &out, 32);
    }
    if (eightInside(lanes.source, lanes.width, backU, backV, low, high)) {
        Bytes32 const out = paintRowEnd<plain, additive>(lanes, low, high, second, 8 - (back & 3));
        std::memcpy(at + back, &out, 32);
    }
    return true;
}

// A row of filtered samples, eight pixels at a time while all eight lie
// inside the picture by half a pixel, four at a time elsewhere.
template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline void drawWide(
    Span const& span, WideLanes const& lanes, std::uint32_t* row, int from, int to, std::int64_t fu, std::int64_t fv)
{
    Inner const inner = innerOf(span, to - from, fu, fv);
    // With its edges repeated, the picture reaches a pixel further each side.
    std::uint32_t const reach = inner.u != 0 ? 2 * lanes.shift : 0;
    Pixels8 const innerU = Pixels8 {} + (inner.u + reach), innerV = Pixels8 {} + (inner.v + reach);
    Pixels8 const shift = Pixels8 {} + lanes.shift;
    Pixels8 u = (Pixels8 {} + static_cast<std::uint32_t>(fu - 32768)) + lanes.stepsU + shift;
    Pixels8 v = (Pixels8 {} + static_cast<std::uint32_t>(fv - 32768)) + lanes.stepsV + shift;
    // Pixel i's position, found only where four at a time draws from it.
    auto const positionU = [&](int pixel) { return fu + ((pixel - from) * lanes.su); };
    auto const positionV = [&](int pixel) { return fv + ((pixel - from) * lanes.sv); };
    if (int const back = to - from - 8; back > 0 && back <= 8 && drawTwo<plain, additive>(lanes, innerU, innerV, row + from, back, u, v))
        return;
    int i = from;
    for (; i + 8 <= to; i += 8, u += lanes.stepU, v += lanes.stepV) {
        if (!allInside(u, v, innerU, innerV)) {
            Words8 s[2];
            Pixels8 const atU = u - shift, atV = v - shift;
            Pixels4 const u0 = __builtin_shufflevector(atU, atU, 0, 1, 2, 3), v0 = __builtin_shufflevector(atV, atV, 0, 1, 2, 3);
            Pixels4 const u1 = __builtin_shufflevector(atU, atU, 4, 5, 6, 7), v1 = __builtin_shufflevector(atV, atV, 4, 5, 6, 7);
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
        Bytes32 const out = paintGroup<plain, additive>(lanes, low, high, d);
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
    lanes.shift = 0;
    if (span.source.padded && span.innerU != 0 && span.source.width < 32000) {
        lanes.source.pixels = span.source.padded;
        lanes.source.width = span.source.width + 2;
        lanes.shift = 65536;
    }
    lanes.su = span.su;
    lanes.sv = span.sv;
    lanes.width = Pixels8 {} + static_cast<std::uint32_t>(lanes.source.width);
    std::memcpy(&lanes.stepsU, span.eightU, 32);
    std::memcpy(&lanes.stepsV, span.eightV, 32);
    lanes.stepU = Pixels8 {} + static_cast<std::uint32_t>(8 * span.su);
    lanes.stepV = Pixels8 {} + static_cast<std::uint32_t>(8 * span.sv);
    lanes.order = Pixels8 { 0, 1, 2, 3, 4, 5, 6, 7 };
    lanes.mul = __builtin_shufflevector(span.mulLanes, span.mulLanes, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    RowSpan found[rowBlock];
    for (int first = rows.from; first < rows.to; first += rowBlock) {
        int const count = findRows(span, runs, rows, first, found);
        for (int k = 0; k < count; ++k)
            if (RowSpan const& r = found[k]; r.from < r.to)
                drawWide<plain, additive>(span, lanes, r.row, r.from, r.to, r.fu, r.fv);
    }
}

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
    if (clearEight(tl | tr | bl | br))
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
    // The rows are found a block at a time before any is drawn, as a turned
    // picture's are; a row whose centre lies outside the picture has none.
    struct FoundRow {
        std::uint32_t* row;
        FilteredRows rows;
    };
    FoundRow found[rowBlock];
    for (int first = p.y0; first < p.y1; first += rowBlock) {
        int const count = std::min(rowBlock, p.y1 - first);
        for (int k = 0; k < count; ++k) {
            double v = 0;
            found[k].row = uprightRow(p, first + k, v);
            if (found[k].row)
                found[k].rows = filteredRows(p.source, v);
        }
        for (int k = 0; k < count; ++k) {
            std::uint32_t* const row = found[k].row;
            if (!row)
                continue;
            FilteredRows const& rows = found[k].rows;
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

// Eight pixels of an enlarged upright picture's row as the nearest rows read
// them: the first one's column, each one's column past it (0 to 7), and the
// lanes of the picture's row from the first column on that lie inside it.
struct alignas(32) NearestGroup {
    std::int32_t steps[8], inside[8];
    int first;
};

__attribute__((target("avx2"), always_inline)) inline Bytes32 nearestEight(std::uint32_t const* row, NearestGroup const& g)
{
    __m256i const pixels = _mm256_maskload_epi32(reinterpret_cast<int const*>(row + g.first), load8(g.inside));
    return __builtin_bit_cast(Bytes32, _mm256_permutevar8x32_epi32(pixels, load8(g.steps)));
}

// An upright picture's rows drawn nearest, eight pixels at a time, where
// eight pixels read at most eight neighbouring columns: one masked load and
// one shuffle each, their columns found once for all rows. False, having
// drawn nothing, where the picture is reduced or mirrored.
template<bool plain, bool additive>
__attribute__((target("avx2"))) bool drawNearestWide(Upright const& p)
{
    int const count = p.to - p.from, groups = (count + 7) / 8, left = count - ((groups - 1) * 8);
    thread_local std::vector<NearestGroup> groupStore;
    std::vector<NearestGroup>& store = groupStore;
    store.resize(static_cast<std::size_t>(groups));
    NearestGroup* const groupAt = store.data();
    __m256i const order = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int j = 0; j < groups; ++j) {
        int const at = p.from + (j * 8) - p.x0, last = p.to - 1 - p.x0;
        NearestGroup& g = groupAt[j];
        g.first = p.columnAt[at];
        for (int lane = 0; lane < 8; ++lane) {
            // The spare lanes of the last group repeat the row's last pixel.
            int const step = p.columnAt[std::min(at + lane, last)] - g.first;
            if (step < 0 || step > 7)
                return false;
            g.steps[lane] = step;
        }
        __m256i const inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(p.source.width - g.first), order);
        std::memcpy(g.inside, &inside, 32);
    }
    Words16 const mul = __builtin_shufflevector(p.mulLanes, p.mulLanes, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    int const lastAt = p.from + ((groups - 1) * 8);
    __m256i const lastMask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), order);
    RepeatedRows repeated;
    for (int y = p.y0; y < p.y1; ++y) {
        double v = 0;
        std::uint32_t* const row = uprightRow(p, y, v);
        if (!row)
            continue;
        int const sourceRow = std::min(static_cast<int>(v), p.source.height - 1);
        std::uint32_t const* const src = p.source.pixels + (static_cast<std::ptrdiff_t>(sourceRow) * p.source.width);
        if (repeated.copied(row, sourceRow, p.from, p.to))
            continue;
        __m256i alphas = _mm256_set1_epi32(-1);
        for (int j = 0; j + 1 < groups; ++j) {
            Bytes32 const s = nearestEight(src, groupAt[j]);
            alphas = _mm256_and_si256(alphas, __builtin_bit_cast(__m256i, s));
            if (clearEight(s))
                continue;
            std::uint32_t* const at = row + p.from + (j * 8);
            Bytes32 d;
            std::memcpy(&d, at, 32);
            Words16 const halves[2] = { lowHalves(s), highHalves(s) };
            Bytes32 const out = paintEight<plain, additive>(halves, d, mul);
            std::memcpy(at, &out, 32);
        }
        // The last group reads and writes the frame only where the row has pixels.
        Bytes32 const s = nearestEight(src, groupAt[groups - 1]);
        alphas = _mm256_and_si256(alphas, __builtin_bit_cast(__m256i, s));
        if (!clearEight(s)) {
            std::uint32_t* const at = row + lastAt;
            Words16 const halves[2] = { lowHalves(s), highHalves(s) };
            writeFirst(at, left, paintEight<plain, additive>(halves, __builtin_bit_cast(Bytes32, _mm256_maskload_epi32(reinterpret_cast<int const*>(at), lastMask)), mul));
        }
        bool const opaqueRow = plain && !additive
            && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(alphas, 24), _mm256_set1_epi32(255))) == -1;
        repeated.drawn(row, sourceRow, opaqueRow);
    }
    return true;
}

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

PictureRows eightLanePicture(bool plain, bool additive)
{
    return plain ? (additive ? &drawPictureWide<true, true> : &drawPictureWide<true, false>)
                 : (additive ? &drawPictureWide<false, true> : &drawPictureWide<false, false>);
}

NearestRows eightLaneNearest(bool plain, bool additive)
{
    return plain ? (additive ? &drawNearestWide<true, true> : &drawNearestWide<true, false>)
                 : (additive ? &drawNearestWide<false, true> : &drawNearestWide<false, false>);
}

UprightRows eightLaneUpright(bool plain, bool additive)
{
    return plain ? (additive ? &drawUprightWide<true, true> : &drawUprightWide<true, false>)
                 : (additive ? &drawUprightWide<false, true> : &drawUprightWide<false, false>);
}

}

#endif
