#pragma once

// Shared by the format decoders behind ImageSource and the video player's
// pictures; not for other users.

#include "Platform/ImageSource.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavras::platform {

namespace imagedecoding {
    // A picture just decoded, the caller's own, so that it can be turned
    // and scaled in place.
    using Decoded = std::variant<Image, ImageError>;
}

struct ImageSource::Decoder {
    virtual ~Decoder() = default;
    virtual ImageFormat format() const = 0;
    virtual std::size_t count() const = 0;
    virtual ImageProperties properties(std::size_t index) const = 0;
    // The largest side the caller will use lets a decoder decode smaller.
    virtual imagedecoding::Decoded decode(std::size_t index, std::size_t budget, int sizeHint) = 0;
};

namespace imagedecoding {

    std::shared_ptr<ImageSource::Decoder> openPNG(std::string bytes, ImageError& error);
    std::shared_ptr<ImageSource::Decoder> openJPEG(std::string bytes, ImageError& error);
    std::shared_ptr<ImageSource::Decoder> openHEIC(std::string bytes, ImageError& error);
    std::shared_ptr<ImageSource::Decoder> openGIF(std::string bytes, ImageError& error);

    inline ImageProperties sized(int width, int height, int orientation = 1)
    {
        ImageProperties result;
        result.pixelWidth = width;
        result.pixelHeight = height;
        result.orientation = orientation;
        return result;
    }

    ImageError unreadable(std::string what);
    ImageError tooLarge(std::int64_t width, std::int64_t height, std::size_t budget);
    bool fits(std::int64_t width, std::int64_t height, std::size_t budget);

    // The orientation in EXIF (TIFF) bytes, 1 when there is none.
    int exifOrientation(std::string_view tiff);

    void premultiply(std::vector<std::uint8_t>& rgba);
    Image makeImage(int width, int height, std::vector<std::uint8_t> bytes);

    // An animation's canvas: frames land on it with their blend and disposal.
    class AnimationCanvas {
    public:
        enum class Dispose { none, background, previous };
        // An animation holds its canvas besides each frame it hands over
        // (and a copy of it while a frame that restores the previous one
        // shows): all of them count against the budget.
        static bool fits(std::int64_t width, std::int64_t height, bool keepsPrevious, std::size_t budget);

        AnimationCanvas(int width, int height);
        // A frame of premultiplied RGBA pixels at (x, y), cut to the canvas.
        void draw(std::vector<std::uint8_t> const& pixels, int x, int y, int width, int height, bool over, Dispose dispose);
        Image snapshot() const;
        // The canvas itself, which is left empty.
        Image take();

    private:
        void disposeLast();
        int width_, height_;
        std::vector<std::uint8_t> pixels_, before_;
        struct Region { int x = 0, y = 0, width = 0, height = 0; };
        Region last_;
        Dispose lastDispose_ = Dispose::none;
    };

}

}
