#pragma once

#include "Platform/Compositor/Compositor.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace tavras::platform {

// Marks on square cells over a frame, a bit each, for finding the boxes a
// frame draws again. A cell's side is a power of two: thousands of rows are
// marked a frame, and a shift costs far less than a division.
class DamageGrid {
public:
    // Nothing marked; cells of the power of two at or below `cellSize`.
    void reset(int pixelWidth, int pixelHeight, int cellSize);

    // Every cell a box of pixels reaches, within the frame. Called for
    // thousands of rows of particles a frame, so it is inline.
    void mark(PixelBox const& box)
    {
        int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
        int const x1 = std::min(box.x + box.width, width_), y1 = std::min(box.y + box.height, height_);
        if (x0 < x1 && y0 < y1)
            set<true>(y0 >> shift_, (y1 - 1) >> shift_, x0 >> shift_, ((x1 - 1) >> shift_) + 1);
    }
    // Whether any cell a box of pixels reaches is marked.
    bool marks(PixelBox const& box) const;
    // Takes back every cell that lies wholly in a box.
    void clear(PixelBox const& box);

    // The marked cells of rows [fromRow, toRow) of cells as boxes of pixels
    // cut to the frame: runs along each row of cells, each joined with a run
    // of the same columns below. No two overlap.
    void boxes(std::vector<PixelBox>& into, int fromRow = 0, int toRow = 1 << 30);

private:
    // The bits of cells [from, to) in the words they reach: the first
    // word's from `from` on, the last one's up to `to`. Cells are never
    // negative, so shifts stand in for divisions.
    struct Words {
        int first, last;
        std::uint64_t head, tail;
        std::uint64_t mask(int word) const
        {
            return (word == first ? head : ~std::uint64_t { 0 }) & (word == last ? tail : ~std::uint64_t { 0 });
        }
    };
    static Words wordsOf(int from, int to)
    {
        return { from >> 6, (to - 1) >> 6, ~std::uint64_t { 0 } << (from & 63), ~std::uint64_t { 0 } >> (63 - ((to - 1) & 63)) };
    }
    // Marks (or takes back) cells [from, to) of rows firstRow…lastRow.
    // Thousands of strips a frame reach one or two words of one row of cells.
    template<bool Marked>
    void set(int firstRow, int lastRow, int from, int to)
    {
        Words const words = wordsOf(from, to);
        std::uint64_t* line = bits_.data() + (static_cast<std::size_t>(firstRow) * words_);
        for (int row = firstRow; row <= lastRow; ++row, line += words_)
            for (int word = words.first; word <= words.last; ++word) {
                if constexpr (Marked)
                    line[word] |= words.mask(word);
                else
                    line[word] &= ~words.mask(word);
            }
    }
    int width_ = 0, height_ = 0, size_ = 1, shift_ = 0, columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
    std::vector<std::size_t> open_, stillOpen_;
};

}
