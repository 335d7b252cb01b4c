#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavras::platform {

// A decoded or drawn picture: premultiplied sRGB RGBA, 8 bits a channel,
// rows top to bottom without padding. Shared through ImageHandle and never
// changed after it is made, so layers, caches and threads can share it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    // Pixels per point.
    double scale = 1;

    bool operator==(Image const&) const = default;

    std::size_t bytesPerRow() const { return static_cast<std::size_t>(width) * 4; }
    std::uint8_t const* pixel(int x, int y) const { return bytes.data() + (static_cast<std::size_t>(y) * bytesPerRow()) + (static_cast<std::size_t>(x) * 4); }

    // Throws std::invalid_argument when the bytes do not fill width × height × 4
    // or a size or the scale is not positive.
    static std::shared_ptr<Image const> make(int width, int height, std::vector<std::uint8_t> bytes, double scale = 1);
};

using ImageHandle = std::shared_ptr<Image const>;

}
