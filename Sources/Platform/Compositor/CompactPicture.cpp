/*
 * Stores a picture as its distinct rows and columns plus index tables, and rebuilds any rectangle
 * from them. Taking a picture finds the rows first, then the columns within those rows, and gives
 * up early if either are too many. Copying only looks pixels up through the tables, so it needs a
 * successful take before it.
 */
#include "Platform/Compositor/CompactPicture.hpp"

#include "Platform/Compositor/SpanBlit.hpp"

#include <cstring>

namespace tavras::platform {

bool CompactPicture::take(std::uint32_t const* pixels, int width, int height)
{
    clear();
    if (!pixels || width <= 0 || height <= 0)
        return false;
    auto const w = static_cast<std::size_t>(width);
    std::vector<int> firstRows { 0 };
    std::vector<int> rowIndex(static_cast<std::size_t>(height), 0);
    for (int y = 1; y < height; ++y) {
        std::uint32_t const* row = pixels + (static_cast<std::size_t>(y) * w);
        // Each row is compared only with the one above, so rows A A B A get indices 0 0 1 2 and A
        // is stored twice.
        if (std::memcmp(row, row - w, w * 4) != 0) {
            // At height 100, 25 distinct rows pass and the 26th gives up.
            firstRows.push_back(y);
            // A picture of its own size is not worth the gathering.
            if (firstRows.size() * 4 > static_cast<std::size_t>(height))
                return false;
        }
        rowIndex[static_cast<std::size_t>(y)] = static_cast<int>(firstRows.size()) - 1;
    }
    // Equal rows differ nowhere, so the distinct ones tell where columns do.
    std::vector<char> starts(w, 0);
    starts[0] = 1;
    for (int y : firstRows) {
        std::uint32_t const* row = pixels + (static_cast<std::size_t>(y) * w);
        for (std::size_t x = 1; x < w; ++x)
            starts[x] = static_cast<char>(starts[x] | (row[x] != row[x - 1]));
    }
    std::vector<int> firstColumns;
    columns_.resize(w);
    for (std::size_t x = 0; x < w; ++x) {
        if (starts[x])
            firstColumns.push_back(static_cast<int>(x));
        columns_[x] = static_cast<int>(firstColumns.size()) - 1;
    }
    if (firstColumns.size() * 4 > w) {
        // Pixels and rows are not filled yet, so clearing the columns leaves the whole object
        // empty.
        columns_.clear();
        return false;
    }
    columns_.resize(w + 7, columns_.back());
    pixels_.reserve((firstRows.size() * firstColumns.size()) + 7);
    for (int y : firstRows)
        for (int x : firstColumns)
            pixels_.push_back(pixels[(static_cast<std::size_t>(y) * w) + static_cast<std::size_t>(x)]);
    pixels_.resize(pixels_.size() + 7, 0);
    rows_.resize(static_cast<std::size_t>(height));
    // Bottom up, so each row can extend the count of the row below: indices 0 0 0 1 give repeats 3
    // 2 1 1.
    for (std::size_t y = rows_.size(); y-- > 0;) {
        bool const repeated = y + 1 < rows_.size() && rowIndex[y + 1] == rowIndex[y];
        rows_[y] = { static_cast<std::size_t>(rowIndex[y]) * firstColumns.size(), repeated ? rows_[y + 1].repeats + 1 : 1 };
    }
    return true;
}

void CompactPicture::clear()
{
    pixels_.clear();
    rows_.clear();
    columns_.clear();
}

void CompactPicture::copy(std::uint32_t* target, std::size_t stride, int x0, int y0, int x1, int y1) const
{
    // The rectangle must lie inside the picture. A row's repeats may run past y1, so the row count
    // is passed as well.
    gatherRows(target + (static_cast<std::size_t>(y0) * stride) + x0, stride, pixels_.data(), rows_.data() + y0, y1 - y0, columns_.data() + x0, x1 - x0);
}

}
