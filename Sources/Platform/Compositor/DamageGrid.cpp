#include "Platform/Compositor/DamageGrid.hpp"

#include <algorithm>
#include <bit>

namespace tavras::platform {

void DamageGrid::reset(int pixelWidth, int pixelHeight, int cellSize)
{
    width_ = std::max(pixelWidth, 0);
    height_ = std::max(pixelHeight, 0);
    shift_ = std::bit_width(static_cast<unsigned>(std::max(cellSize, 1))) - 1;
    size_ = 1 << shift_;
    columns_ = (width_ + size_ - 1) / size_;
    rows_ = (height_ + size_ - 1) / size_;
    words_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(words_) * rows_, 0);
}

template<class Run>
void DamageGrid::eachRun(int row, Run run) const
{
    for (int from = next(row, 0, true); from < columns_;) {
        int const to = next(row, from, false);
        run(from, to);
        from = next(row, to, true);
    }
}

bool DamageGrid::marks(PixelBox const& box) const
{
    int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    int const x1 = std::min(box.x + box.width, width_), y1 = std::min(box.y + box.height, height_);
    if (x0 >= x1 || y0 >= y1)
        return false;
    int const from = x0 >> shift_, to = ((x1 - 1) >> shift_) + 1;
    for (int word = from / 64; word <= (to - 1) / 64; ++word) {
        std::uint64_t const mask = bitsOf(word, from, to);
        std::uint64_t const* at = bits_.data() + (static_cast<std::size_t>(y0 >> shift_) * words_) + word;
        for (int row = y0 >> shift_; row <= (y1 - 1) >> shift_; ++row, at += words_)
            if (*at & mask)
                return true;
    }
    return false;
}

void DamageGrid::clear(PixelBox const& box)
{
    int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    int const x1 = std::min(box.x + box.width, width_), y1 = std::min(box.y + box.height, height_);
    // Cells cut by the frame's right or bottom edge end there.
    int const from = (x0 + size_ - 1) >> shift_, to = x1 == width_ ? columns_ : x1 >> shift_;
    int const first = (y0 + size_ - 1) >> shift_, last = (y1 == height_ ? rows_ : y1 >> shift_) - 1;
    if (from < to && first <= last)
        set(first, last, from, to, false);
}

void DamageGrid::boxes(std::vector<PixelBox>& into, int fromRow, int toRow) const
{
    std::vector<std::size_t> open, stillOpen;
    for (int row = std::max(fromRow, 0); row < std::min(toRow, rows_); ++row) {
        stillOpen.clear();
        std::size_t above = 0;
        eachRun(row, [&](int from, int to) {
            int const x0 = from * size_, x1 = std::min(width_, to * size_);
            int const y0 = row * size_, y1 = std::min(height_, (row + 1) * size_);
            // The boxes still open lie in order along the row.
            while (above < open.size() && into[open[above]].x < x0)
                ++above;
            if (above < open.size() && into[open[above]].x == x0 && into[open[above]].width == x1 - x0) {
                into[open[above]].height = y1 - into[open[above]].y;
                stillOpen.push_back(open[above++]);
            } else {
                into.push_back({ x0, y0, x1 - x0, y1 - y0 });
                stillOpen.push_back(into.size() - 1);
            }
        });
        std::swap(open, stillOpen);
    }
}

}
