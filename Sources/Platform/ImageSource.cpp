#include "Platform/ImageSource.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/ImageDecoding.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    std::optional<ImageFormat> sniff(std::string_view bytes)
    {
        if (bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
            return ImageFormat::png;
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff")
            return ImageFormat::jpeg;
        if (bytes.size() >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
            return ImageFormat::gif;
        if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
            auto const brand = bytes.substr(8, 4);
            for (std::string_view known : { "heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif" })
                if (brand == known)
                    return ImageFormat::heic;
        }
        return std::nullopt;
    }

    // The picture as it should be seen, for an EXIF orientation.
    ImageHandle upright(ImageHandle const& image, int orientation)
    {
        if (orientation <= 1 || orientation > 8)
            return image;
        int const w = image->width, h = image->height;
        bool const swaps = orientation >= 5;
        int const outW = swaps ? h : w, outH = swaps ? w : h;
        std::vector<std::uint8_t> out(image->bytes.size());
        for (int y = 0; y < outH; ++y) {
            for (int x = 0; x < outW; ++x) {
                int sx = x, sy = y;
                switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x; sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y; sy = x; break;
                case 6: sx = y; sy = h - 1 - x; break;
                case 7: sx = w - 1 - y; sy = h - 1 - x; break;
                case 8: sx = w - 1 - y; sy = x; break;
                default: break;
                }
                std::copy_n(image->pixel(sx, sy), 4, out.data() + (((static_cast<std::size_t>(y) * outW) + x) * 4));
            }
        }
        return makeImage(outW, outH, std::move(out));
    }

    ImageHandle scaledDown(ImageHandle const& image, int maxPixelSize)
    {
        int const longer = std::max(image->width, image->height);
        if (longer <= maxPixelSize)
            return image;
        double const factor = static_cast<double>(maxPixelSize) / longer;
        int const w = std::max(1, static_cast<int>(std::lround(image->width * factor)));
        int const h = std::max(1, static_cast<int>(std::lround(image->height * factor)));
        auto context = DrawingContext::bitmap(w, h);
        if (!context)
            return nullptr;
        context->setBlendMode(BlendMode::normal);
        context->draw(*image, { 0, 0, static_cast<double>(w), static_cast<double>(h) });
        return context->makeImage();
    }

}

ImageSource::ImageSource(std::shared_ptr<Decoder> decoder)
    : decoder_(std::move(decoder))
{
}

std::variant<ImageSource, ImageError> ImageSource::fromBytes(std::string bytes)
{
    auto const format = sniff(bytes);
    if (!format)
        return unreadable("Not a PNG, JPEG, HEIC or GIF picture");
    ImageError error;
    std::shared_ptr<Decoder> decoder;
    switch (*format) {
    case ImageFormat::png: decoder = openPNG(std::move(bytes), error); break;
    case ImageFormat::jpeg: decoder = openJPEG(std::move(bytes), error); break;
    case ImageFormat::heic: decoder = openHEIC(std::move(bytes), error); break;
    case ImageFormat::gif: decoder = openGIF(std::move(bytes), error); break;
    }
    if (!decoder)
        return error;
    return ImageSource(std::move(decoder));
}

std::variant<ImageSource, ImageError> ImageSource::fromFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    if (!file || !(contents << file.rdbuf()))
        return ImageError { ImageError::Kind::io, "Cannot read " + path.string() };
    return fromBytes(std::move(contents).str());
}

ImageFormat ImageSource::format() const { return decoder_->format(); }
std::size_t ImageSource::count() const { return decoder_->count(); }

std::optional<ImageProperties> ImageSource::properties(std::size_t index) const
{
    if (index >= decoder_->count())
        return std::nullopt;
    return decoder_->properties(index);
}

ImageResult ImageSource::image(std::size_t index, std::size_t budget) const
{
    if (index >= decoder_->count())
        return ImageError { ImageError::Kind::noSuchImage, "No image " + std::to_string(index) };
    return decoder_->decode(index, budget, 0);
}

ImageResult ImageSource::thumbnail(std::size_t index, int maxPixelSize, std::size_t budget) const
{
    if (index >= decoder_->count())
        return ImageError { ImageError::Kind::noSuchImage, "No image " + std::to_string(index) };
    if (maxPixelSize < 1)
        return unreadable("A thumbnail needs a size of at least one pixel");
    auto decoded = decoder_->decode(index, budget, maxPixelSize);
    if (auto* error = std::get_if<ImageError>(&decoded))
        return *error;
    auto const& full = std::get<ImageHandle>(decoded);
    auto result = scaledDown(upright(full, decoder_->properties(index).orientation), maxPixelSize);
    if (!result)
        return unreadable("The thumbnail could not be drawn");
    return result;
}

}
