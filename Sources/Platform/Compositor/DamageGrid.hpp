#pragma once

#include "Platform/Compositor/Compositor.hpp"

#include <cstdint>
#include <vector>

namespace tavras::platform {

// Marks on square cells over a frame, a bit each, for finding the boxes a
// frame draws again.
class DamageGrid {
public:
    // Nothing marked.
    void reset(int pixelWidth, int pixelHeight, int cellSize);

    // Every cell a box of pixels reaches, within the frame.
    void mark(PixelBox const& box);
    // Whether any cell a box of pixels reaches is marked.
    bool marks(PixelBox const& box) const;
    // Takes back every cell that lies wholly in a box.
    void clear(PixelBox const& box);

    // The marked cells as boxes of pixels cut to the frame: runs along each
    // row of cells, each joined with a run of the same columns below. No
    // two overlap.
    void boxes(std::vector<PixelBox>& into) const;

private:
    // Cells [from, to) of rows firstRow…lastRow.
    void set(int firstRow, int lastRow, int from, int to, bool value);
    // The first cell from `from` on in a row that is marked (or clear), or columns_.
    int next(int row, int from, bool marked) const;
    // Calls run(from, to) for each run of marked cells in a row.
    template<class Run>
    void eachRun(int row, Run run) const;

    int width_ = 0, height_ = 0, size_ = 1, columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
};

}
