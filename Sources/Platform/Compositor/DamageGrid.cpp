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

bool DamageGrid::marks(PixelBox const& box) const
{
    int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    int const x1 = std::min(box.x + box.width, width_), y1 = std::min(box.y + box.height, height_);
    if (x0 >= x1 || y0 >= y1)
        return false;
    int const from = x0 >> shift_, to = ((x1 - 1) >> shift_) + 1;
    Words const words = wordsOf(from, to);
    for (int word = words.first; word <= words.last; ++word) {
        std::uint64_t const mask = words.mask(word);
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
        set<false>(first, last, from, to);
}

void DamageGrid::boxes(std::vector<PixelBox>& into, int fromRow, int toRow)
{
    // Indices in `into` of the boxes that reach the row above, in order
    // along it; kept with the grid, as a band asks for its boxes every frame.
    open_.clear();
    for (int row = std::max(fromRow, 0); row < std::min(toRow, rows_); ++row) {
        stillOpen_.clear();
        std::size_t above = 0;
        int const y0 = row * size_, y1 = std::min(height_, (row + 1) * size_);
        auto const run = [&](int from, int to) {
            int const x0 = from * size_, x1 = std::min(width_, to * size_);
            // The boxes still open lie in order along the row.
            while (above < open_.size() && into[open_[above]].x < x0)
                ++above;
            if (above < open_.size() && into[open_[above]].x == x0 && into[open_[above]].width == x1 - x0) {
                into[open_[above]].height = y1 - into[open_[above]].y;
                stillOpen_.push_back(open_[above++]);
            } else {
                into.push_back({ x0, y0, x1 - x0, y1 - y0 });
                stillOpen_.push_back(into.size() - 1);
            }
        };
        // Each word's changes between clear and marked cells, lowest first;
        // a run may go on across words. Cells past the last column are
        // never marked, so a run open after the last word ends there.
        std::uint64_t const* const line = bits_.data() + (static_cast<std::size_t>(row) * words_);
        std::uint64_t flip = 0;
        int from = 0;
        for (int word = 0; word <= words_; ++word) {
            std::uint64_t changes = (word < words_ ? line[word] : 0) ^ flip;
            while (changes != 0) {
                int const at = (word * 64) + std::countr_zero(changes);
                if (flip == 0)
                    from = at;
                else
                    run(from, at);
                flip = ~flip;
                // The bits past `at`, turned, so the next change is the lowest left.
                changes = ~changes & (~std::uint64_t { 1 } << (at & 63));
            }
        }
        std::swap(open_, stillOpen_);
    }
}

}
