/*
 * Works out sizes, orientation and pixels for the format decoders, in 4-byte RGBA whose colours
 * are premultiplied, as the blending here relies on. An animation is composed on a canvas that
 * carries its state from one draw to the next, so frames have to be drawn in order. A frame's
 * disposal waits until the next draw, which lets a snapshot taken in between still show that
 * frame.
 */
#include "Platform/ImageDecoding.hpp"

#include <algorithm>
#include <cstring>

namespace tavras::platform::imagedecoding {

ImageError unreadable(std::string what) { return { ImageError::Kind::unreadable, std::move(what) }; }

bool fits(std::int64_t width, std::int64_t height, std::size_t budget)
{
    // The cap of 2^30 on a side also keeps both sides within an int.
    if (width <= 0 || height <= 0 || width > (1 << 30) || height > (1 << 30))
        return false;
    auto const bytes = static_cast<unsigned __int128>(width) * static_cast<unsigned __int128>(height) * 4;
    return bytes <= budget;
}

ImageError tooLarge(std::int64_t width, std::int64_t height, std::size_t budget)
{
    return { ImageError::Kind::tooLarge,
        "A picture of " + std::to_string(width) + " × " + std::to_string(height) + " pixels does not fit in "
            + std::to_string(budget) + " bytes" };
}

int exifOrientation(std::string_view tiff)
{
    if (tiff.size() < 8)
        return 1;
    bool const little = tiff.substr(0, 2) == "II";
    if (!little && tiff.substr(0, 2) != "MM")
        return 1;
    auto u16 = [&](std::size_t at) -> unsigned {
        auto const a = static_cast<unsigned char>(tiff[at]), b = static_cast<unsigned char>(tiff[at + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t {
        return little ? u16(at) | (std::uint32_t { u16(at + 2) } << 16) : (std::uint32_t { u16(at) } << 16) | u16(at + 2);
    };
    if (u16(2) != 42)
        return 1;
    std::size_t const ifd = u32(4);
    // Leaves at least the two bytes of the entry count to read; the offset comes from the file and
    // may point anywhere.
    if (ifd > tiff.size() || tiff.size() - ifd < 2)
        return 1;
    std::size_t const entries = u16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        std::size_t const at = ifd + 2 + (12 * i);
        // Entries are 12 bytes each, and the count is the file's own claim, so each entry is
        // checked against the end before it is read.
        if (at + 12 > tiff.size())
            return 1;
        // Tag 0x0112 is the orientation and type 3 a 16-bit number, which sits in the first two
        // bytes of the value field.
        if (u16(at) == 0x0112 && u16(at + 2) == 3) {
            unsigned const value = u16(at + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

void premultiply(std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned const a = rgba[i + 3];
        if (a == 255)
            continue;
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(((rgba[i + c] * a) + 127) / 255);
    }
}

Image makeImage(int width, int height, std::vector<std::uint8_t> bytes) { return Image { width, height, std::move(bytes), 1 }; }

bool AnimationCanvas::fits(std::int64_t width, std::int64_t height, bool keepsPrevious, std::size_t budget)
{
    // With a budget of 1200 bytes and a frame to restore, each of the three canvases may take 400
    // bytes, so 10 × 10 pixels just fit.
    std::size_t const canvases = keepsPrevious ? 3 : 2;
    return imagedecoding::fits(width, height, budget / canvases);
}

AnimationCanvas::AnimationCanvas(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0)
{
}

void AnimationCanvas::disposeLast()
{
    auto const& r = last_;
    if (lastDispose_ == Dispose::background) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::fill_n(pixels_.begin() + ((static_cast<std::ptrdiff_t>(y) * width_) + r.x) * 4, static_cast<std::ptrdiff_t>(r.width) * 4, 0);
    } else if (lastDispose_ == Dispose::previous && !before_.empty()) {
        pixels_ = before_;
    }
    lastDispose_ = Dispose::none;
}

void AnimationCanvas::draw(std::vector<std::uint8_t> const& pixels, int x, int y, int width, int height, bool over, Dispose dispose)
{
    disposeLast();
    // Saved after the last frame's disposal and before this one is drawn, so that restoring brings
    // back what lay beneath this frame.
    if (dispose == Dispose::previous)
        before_ = pixels_;
    int const x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int const x1 = std::clamp(x + width, 0, width_), y1 = std::clamp(y + height, 0, height_);
    for (int cy = y0; cy < y1; ++cy) {
        for (int cx = x0; cx < x1; ++cx) {
            // Indexed from the uncut frame: at x = -2, canvas column 0 reads the frame's column 2.
            std::uint8_t const* s = pixels.data() + (((static_cast<std::size_t>(cy - y) * width) + (cx - x)) * 4);
            std::uint8_t* d = pixels_.data() + (((static_cast<std::size_t>(cy) * width_) + cx) * 4);
            if (!over || s[3] == 255) {
                std::memcpy(d, s, 4);
            } else if (s[3] != 0) {
                unsigned const inverse = 255 - s[3];
                // Cannot pass 255 while colours stay at or below their alpha: 128 at alpha 128
                // over 255 gives 128 + 127 = 255.
                for (int c = 0; c < 4; ++c)
                    d[c] = static_cast<std::uint8_t>(s[c] + (((d[c] * inverse) + 127) / 255));
            }
        }
    }
    // Keeps the cut region, so that clearing it later stays inside the canvas.
    last_ = { x0, y0, x1 - x0, y1 - y0 };
    lastDispose_ = dispose;
}

Image AnimationCanvas::snapshot() const { return makeImage(width_, height_, pixels_); }

Image AnimationCanvas::take()
{
    // Call this last: the size stays set while the pixels are gone, so a later draw would have no
    // memory to write to.
    before_ = {};
    return makeImage(width_, height_, std::move(pixels_));
}

}
