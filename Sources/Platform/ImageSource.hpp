#pragma once

#include "Platform/Image.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tavras::platform {

enum class ImageFormat { png, jpeg, heic, gif };

struct ImageError {
    enum class Kind {
        // The bytes are not a picture we read, or are broken.
        unreadable,
        // The picture would take more memory than the budget allows.
        tooLarge,
        // No image with that index.
        noSuchImage,
        // The file could not be read, or the picture not written.
        io,
    };
    Kind kind = Kind::unreadable;
    std::string message;

    bool operator==(ImageError const&) const = default;
};

using ImageResult = std::variant<ImageHandle, ImageError>;

// What a picture file says about one of its images before decoding.
struct ImageProperties {
    int pixelWidth = 0;
    int pixelHeight = 0;
    // EXIF orientation 1...8; 1 is upright.
    int orientation = 1;
    std::optional<double> gifDelayTime;
    std::optional<double> gifUnclampedDelayTime;
    std::optional<double> apngDelayTime;
    std::optional<double> apngUnclampedDelayTime;

    bool operator==(ImageProperties const&) const = default;
};

// Decoding may take at most this many bytes unless the caller gives its own
// budget: the pixels (4 a pixel) and what a decoder must hold whole besides
// (a progressive JPEG's coefficients, libheif's copy of a HEIC, an
// animation's canvas). A larger picture is refused, from what its file
// declares, before anything is allocated for it.
inline constexpr std::size_t defaultDecodeBudget = std::size_t { 256 } << 20;

// The images of one picture file: one for a still picture, one per frame for
// an animation. Decoding is on demand; a source may be used from one thread
// at a time, and copies share their state.
class ImageSource {
public:
    static std::variant<ImageSource, ImageError> fromBytes(std::string bytes);
    static std::variant<ImageSource, ImageError> fromFile(std::filesystem::path const& path);

    ImageFormat format() const;
    std::size_t count() const;
    std::optional<ImageProperties> properties(std::size_t index) const;

    // The full picture as stored, orientation not applied.
    ImageResult image(std::size_t index, std::size_t budget = defaultDecodeBudget) const;
    // The picture upright (EXIF orientation applied) and scaled down so that
    // its longer side is at most maxPixelSize; never scaled up.
    ImageResult thumbnail(std::size_t index, int maxPixelSize, std::size_t budget = defaultDecodeBudget) const;

    struct Decoder;

private:
    explicit ImageSource(std::shared_ptr<Decoder> decoder);
    std::shared_ptr<Decoder> decoder_;
};

enum class PNGCompression {
    small,
    // A fast deflate level, for frames written as fast as they are drawn.
    fast,
};

// PNG bytes of an image; the image's scale is not stored.
std::variant<std::string, ImageError> encodePNG(Image const& image, PNGCompression compression = PNGCompression::small);

}
