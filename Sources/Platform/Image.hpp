#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavras::platform {

// A decoded or drawn picture: premultiplied sRGB RGBA, 8 bits a channel,
// rows top to bottom without padding. Never changed once made; shared by
// pointer between layers, caches and threads.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    // Image pixels per point.
    double scale = 1;

    std::size_t bytesPerRow() const { return static_cast<std::size_t>(width) * 4; }
    std::uint8_t const* pixel(int x, int y) const { return bytes.data() + (static_cast<std::size_t>(y) * bytesPerRow()) + (static_cast<std::size_t>(x) * 4); }

    bool operator==(Image const&) const = default;
};

using ImageRef = std::shared_ptr<Image const>;

}
