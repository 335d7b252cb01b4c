/*
 * Paints rows of a picture into the frame four pixels at a time, in two ways. For a turned
 * picture, fourLanePicture hands back one of eight drawPicture loops, which finds row spans in
 * blocks and passes each non-empty one to drawFours. An upright picture goes through drawUpright,
 * which reads its columns and fractions from tables filled beforehand and handles nearest and
 * filtered rows in separate branches. Both skip groups whose samples are all clear, and both
 * finish a row with a partial group that touches no pixel past the run.
 */
#include "Platform/Compositor/SpanPaths.hpp"

#include <algorithm>
#include <cstring>

namespace tavras::platform::spans {

namespace {

template<bool nearest, bool plain, bool additive>
void drawPicture(Span const& span, RowRuns const& runs, Rows const& rows)
{
    // Not initialised here: findRows fills the first count entries, and only those are read. Rows
    // 0 to 70 go as blocks of 32, 32 and 6.
    RowSpan found[rowBlock];
    for (int first = rows.from; first < rows.to; first += rowBlock) {
        int const count = findRows(span, runs, rows, first, found);
        // A row with from ≥ to may carry a null row pointer, so it has to be passed over before
        // drawFours. The inner limits are worked out per row, as they depend on where its
        // positions start and how far they run.
        for (int k = 0; k < count; ++k)
            if (RowSpan const& r = found[k]; r.from < r.to)
                drawFours<nearest, plain, additive>(span, innerOf(span, r.to - r.from, r.fu, r.fv), r.row, r.from, r.to, r.fu, r.fv);
    }
}

}

PictureRows fourLanePicture(bool nearest, bool plain, bool additive)
{
    // Template arguments must be constants, so each combination of the three flags is spelled out.
    return nearest ? (plain ? (additive ? &drawPicture<true, true, true> : &drawPicture<true, true, false>)
                            : (additive ? &drawPicture<true, false, true> : &drawPicture<true, false, false>))
                   : (plain ? (additive ? &drawPicture<false, true, true> : &drawPicture<false, true, false>)
                            : (additive ? &drawPicture<false, false, true> : &drawPicture<false, false, false>));
}

void drawUpright(Upright const& picture, bool nearest, bool plain, bool additive)
{
    PixelSource const& source = picture.source;
    int const x0 = picture.x0, from = picture.from, to = picture.to, y0 = picture.y0, y1 = picture.y1;
    // The tables start at frame column x0, not at from, so they are indexed by x - x0 while the
    // frame row is indexed by x.
    int const* const columnAt = picture.columnAt;
    int const* const rightAt = picture.rightAt;
    std::uint32_t const* const fractionAt = picture.fractionAt;
    Words8 const mulLanes = picture.mulLanes;
    RepeatedRows repeated;
    for (int y = y0; y < y1; ++y) {
        double v = 0;
        std::uint32_t* const row = uprightRow(picture, y, v);
        if (!row)
            continue;
        int x = from;
        if (nearest) {
            int const sourceRow = std::min(static_cast<int>(v), source.height - 1);
            std::uint32_t const* src = source.pixels + (static_cast<std::ptrdiff_t>(sourceRow) * source.width);
            // Has to come before any painting: on a match the whole run is copied from the earlier
            // frame row, and the kept row stays the same for the next one.
            if (repeated.copied(row, sourceRow, from, to))
                continue;
            // Only a row that hides the frame entirely may be copied later; with a tint, addition
            // or any alpha below 255 the result could depend on what lay beneath it. Just the
            // columns this run reads are tested.
            bool const opaqueRow = plain && !additive && std::all_of(columnAt + (from - x0), columnAt + (to - x0), [src](int column) {
                return (src[column] >> 24) == 255;
            });
            // Stores the pointer only, so it may precede the painting, which is finished before
            // the next row asks for a copy. A row that is not opaque drops the one kept before.
            repeated.drawn(row, sourceRow, opaqueRow);
            // A clear pixel leaves the frame as it is, so clear groups are passed over.
            for (; x + 4 <= to; x += 4) {
                Bytes16 const s = gather4(src, columnAt + (x - x0));
                if (clear(s))
                    continue;
                Bytes16 const out = paint4(lowHalf(s), highHalf(s), load4(row + x), mulLanes, plain, additive);
                std::memcpy(row + x, &out, 16);
            }
            if (x < to) {
                int const last = to - 1 - x0;
                // Indexes are held at the run's last pixel so the tables are not read past it:
                // with two pixels left the lanes take x, x + 1, x + 1, x + 1.
                int const lanes[4] = { columnAt[x - x0], columnAt[std::min(x + 1 - x0, last)], columnAt[std::min(x + 2 - x0, last)], columnAt[last] };
                Bytes16 const s = gather4(src, lanes);
                if (!clear(s))
                    paintTail(row + x, to - x, paint4(lowHalf(s), highHalf(s), tailOf(row + x, to - x), mulLanes, plain, additive));
            }
            continue;
        }
        // At the picture's edges both rows are the same one: v = 0.25 gives fy = 192 but row 0
        // twice, so the blend changes nothing.
        auto const [r0, r1, fy] = filteredRows(source, v);
        Words8 const fyLanes = Words8 {} + fy;
        for (; x + 4 <= to; x += 4) {
            int const* const lefts = columnAt + (x - x0);
            int const* const rightsHere = rightAt + (x - x0);
            Bytes16 const tl = gather4(r0, lefts), tr = gather4(r0, rightsHere), bl = gather4(r1, lefts), br = gather4(r1, rightsHere);
            // Four clear corners can only blend to clear, so the group is dropped before the
            // costlier blending.
            if (clear(tl | tr | bl | br))
                continue;
            std::uint32_t const* f = fractionAt + (x - x0);
            auto const at = [&](int k) { return static_cast<std::uint16_t>(f[k]); };
            // One 16-bit lane per channel, so each pixel's fraction fills four lanes: fx0 serves
            // pixels 0 and 1, the low half, and fx1 pixels 2 and 3.
            Words8 const fx0 { at(0), at(0), at(0), at(0), at(1), at(1), at(1), at(1) }, fx1 { at(2), at(2), at(2), at(2), at(3), at(3), at(3), at(3) };
            // Across first, then down, rounding down each time; another order could change a
            // channel by a level. Channels 100 and 200 at fraction 64 give (25600 + 6400) / 256 =
            // 125.
            Words8 const low = lerp2(lerp2(lowHalf(tl), lowHalf(tr), fx0), lerp2(lowHalf(bl), lowHalf(br), fx0), fyLanes);
            Words8 const high = lerp2(lerp2(highHalf(tl), highHalf(tr), fx1), lerp2(highHalf(bl), highHalf(br), fx1), fyLanes);
            Bytes16 const out = paint4(low, high, load4(row + x), mulLanes, plain, additive);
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
                // tailOf and paintTail touch only the to - x pixels left, where a full load or
                // store would run past the run's end.
                paintTail(row + x, to - x, paint4(low, high, tailOf(row + x, to - x), mulLanes, plain, additive));
            }
        }
    }
}

}
