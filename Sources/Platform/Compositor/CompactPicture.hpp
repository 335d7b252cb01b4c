#pragma once

#include "Platform/Compositor/SpanBlit.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavras::platform {

// A frame-sized picture held as its distinct rows and columns. A scene
// scaled up to fill the frame repeats each of its pixels over a block: the
// few distinct ones stay in cache, where copying rows of the whole picture
// into scattered boxes misses on nearly every one.
class CompactPicture {
public:
    // Keeps `pixels` (rows `width` apart) compacted, or nothing, returning
    // false, when more than a quarter of its rows or of its columns differ
    // from their neighbours.
    bool take(std::uint32_t const* pixels, int width, int height);
    void clear();
    bool empty() const { return pixels_.empty(); }

    // The pixels of rows [y0, y1), columns [x0, x1) into the same place of
    // `target`, whose rows lie `stride` pixels apart.
    void copy(std::uint32_t* target, std::size_t stride, int x0, int y0, int x1, int y1) const;

private:
    // The distinct rows of the distinct columns, one after the other, and
    // seven clear pixels past them: eight at a time read up to seven past
    // the last one used.
    std::vector<std::uint32_t> pixels_;
    // Where each row's distinct row starts in pixels_, and how many rows
    // from it on read that one.
    std::vector<HeldRow> rows_;
    // The distinct column of each column, and seven more repeating the last.
    std::vector<int> columns_;
};

}
