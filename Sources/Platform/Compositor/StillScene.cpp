/*
 * Holds the picture of a frame's leading nodes so that it can be copied instead of drawn again.
 * keep() sizes the buffer and hands it out to be drawn into, compact() builds a smaller form from
 * it at most once per keep(), and copy() reads from that form when there is one.
 */
#include "Platform/Compositor/StillScene.hpp"

#include <cstring>

namespace tavras::platform::compositing {

std::uint8_t* StillScene::keep(std::size_t count, std::uint64_t hash, CoverRecord cover, int pixelWidth, int pixelHeight)
{
    cover_ = std::move(cover);
    nodes_ = count;
    hash_ = hash;
    pixels_.resize(static_cast<std::size_t>(pixelWidth) * pixelHeight * 4);
    // copy() prefers the compact form, so an old one left here would hide the new pixels.
    compact_.clear();
    compactTried_ = false;
    return pixels_.data();
}

void StillScene::compact(int pixelWidth, int pixelHeight)
{
    if (compactTried_)
        return;
    compactTried_ = true;
    compact_.take(reinterpret_cast<std::uint32_t const*>(pixels_.data()), pixelWidth, pixelHeight);
}

void StillScene::drop()
{
    pixels_ = {};
    compact_.clear();
    nodes_ = 0;
    hash_ = 0;
}

void StillScene::copy(std::uint8_t* into, int pixelWidth, Box const& box) const
{
    if (!compact_.empty()) {
        compact_.copy(reinterpret_cast<std::uint32_t*>(into), static_cast<std::size_t>(pixelWidth), box.x0, box.y0, box.x1, box.y1);
        return;
    }
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    std::size_t const offset = static_cast<std::size_t>(box.x0) * 4, length = static_cast<std::size_t>(box.x1 - box.x0) * 4;
    for (int y = box.y0; y < box.y1; ++y) {
        // Source and target share one layout: 100 pixels wide, row 2 from x0 10 starts at 840 in
        // both.
        std::size_t const at = (static_cast<std::size_t>(y) * rowBytes) + offset;
        std::memcpy(into + at, pixels_.data() + at, length);
    }
}

}
