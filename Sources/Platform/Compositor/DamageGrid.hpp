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
            set(y0 >> shift_, (y1 - 1) >> shift_, x0 >> shift_, ((x1 - 1) >> shift_) + 1, true);
    }
    // Whether any cell a box of pixels reaches is marked.
    bool marks(PixelBox const& box) const;
    // Takes back every cell that lies wholly in a box.
    void clear(PixelBox const& box);

    // The marked cells of rows [fromRow, toRow) of cells as boxes of pixels
    // cut to the frame: runs along each row of cells, each joined with a run
    // of the same columns below. No two overlap.
    void boxes(std::vector<PixelBox>& into, int fromRow = 0, int toRow = 1 << 30) const;

private:
    // The bits of word `word` that lie in [from, to).
    static std::uint64_t bitsOf(int word, int from, int to)
    {
        int const lo = std::max(from - (word * 64), 0), hi = std::min(to - (word * 64), 64);
        if (lo >= hi)
            return 0;
        std::uint64_t const upTo = hi == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << hi) - 1;
        return upTo & (~std::uint64_t { 0 } << lo);
    }
    // Cells [from, to) of rows firstRow…lastRow. Thousands of strips a
    // frame reach one or two words of one row of cells.
    void set(int firstRow, int lastRow, int from, int to, bool value)
    {
        int const firstWord = from / 64, lastWord = (to - 1) / 64;
        std::uint64_t* const line = bits_.data() + (static_cast<std::size_t>(firstRow) * words_);
        for (int word = firstWord; word <= lastWord; ++word) {
            std::uint64_t mask = ~std::uint64_t { 0 };
            if (word == firstWord)
                mask &= ~std::uint64_t { 0 } << (from % 64);
            if (word == lastWord)
                mask &= ~std::uint64_t { 0 } >> (63 - ((to - 1) % 64));
            std::uint64_t* at = line + word;
            for (int row = firstRow; row <= lastRow; ++row, at += words_)
                *at = value ? *at | mask : *at & ~mask;
        }
    }
    // The first cell from `from` on in a row that is marked (or clear), or
    // columns_. Called twice a run, so it is inline.
    int next(int row, int from, bool marked) const
    {
        std::uint64_t const* line = bits_.data() + (static_cast<std::size_t>(row) * words_);
        std::uint64_t const flip = marked ? 0 : ~std::uint64_t { 0 };
        int word = from / 64;
        if (word >= words_)
            return columns_;
        std::uint64_t bits = (line[word] ^ flip) & (~std::uint64_t { 0 } << (from % 64));
        while (bits == 0) {
            if (++word == words_)
                return columns_;
            bits = line[word] ^ flip;
        }
        return std::min(columns_, (word * 64) + std::countr_zero(bits));
    }
    // Calls run(from, to) for each run of marked cells in a row.
    template<class Run>
    void eachRun(int row, Run run) const;

    int width_ = 0, height_ = 0, size_ = 1, shift_ = 0, columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
};

}
