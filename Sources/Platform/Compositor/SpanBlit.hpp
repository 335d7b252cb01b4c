#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavras::platform {

// Premultiplied 0xAARRGGBB pixels, as Cairo's ARGB32 surfaces hold them.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int stride = 0; // in pixels
    int width = 0;
    int height = 0;
    // Only pixels inside this box are touched.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    // Where the frame's pixel (x, y) lies in `pixels`: (x + offsetX, y + offsetY).
    // Positions and clip are the frame's, so a pixel gets the same value
    // whatever part of the frame the target holds or the clip lets through.
    int offsetX = 0, offsetY = 0;
};

struct PixelSource {
    std::uint32_t const* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Every pixel outside this box, and a row and column of it along each
    // side the picture goes on past, is clear: a turned picture is drawn
    // only where the box lands. The whole picture unless set.
    int boxX0 = 0, boxY0 = 0, boxX1 = 1 << 30, boxY1 = 1 << 30;
    // The picture with its edge pixels repeated once all round it, (width +
    // 2) × (height + 2) row by row from the corner outside it, where set:
    // filtered anywhere up to half a pixel past its edges it gives what the
    // picture held at its edges gives, so a turned picture's rows are drawn
    // eight pixels at a time right to its edges.
    std::uint32_t const* padded = nullptr;
};

// The box of a picture's pixels that are not clear, with a clear row and
// column around it where the picture has them; empty for a clear picture.
void clearBorders(PixelSource& source);
// Fills `storage` with the picture's edges repeated, which `padded` then reads.
void padEdges(PixelSource& source, std::vector<std::uint32_t>& storage);

// Maps source pixel coordinates to target pixel coordinates:
// x' = a·u + c·v + tx, y' = b·u + d·v + ty.
struct BlitMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct BlitPaint {
    // Straight tint and opacity the source is multiplied by.
    float red = 1, green = 1, blue = 1, alpha = 1;
    bool nearest = true;
    bool additive = false;
};

// Draws a picture through an affine map with our own spans: small pictures
// drawn thousands of times a frame cost too much per call through Cairo.
void blit(PixelTarget const& target, PixelSource const& source, BlitMatrix const& matrix, BlitPaint const& paint);
// Whether the processor lets blit draw eight filtered pixels at a time; it
// does wherever it may unless told not to, and draws the same pixels either way.
bool wideLanesAvailable();
void allowWideLanes(bool allowed);

// Rows of premultiplied pixels for pictures already at their size on screen.
// `over` rounds as pixman does, so a picture drawn here matches one drawn
// through Cairo bit for bit.
void overRow(std::uint32_t* target, std::uint32_t const* source, int count);
// target[i] = row[columns[i]], replacing or drawn over what is there.
void gatherRow(std::uint32_t* target, std::uint32_t const* row, int const* columns, int count, bool replace);
// A row of a picture held as its distinct rows: where its distinct row
// starts, and how many rows from it on (itself too) read that one.
struct HeldRow {
    std::size_t at = 0;
    int repeats = 1;
};
// A box's `rows` rows of such a picture, each gathered as gatherRow
// replaces; each column is the one before it or the next, and `columns` and
// the picture are read up to seven entries past the last one used.
void gatherRows(std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count);

}
