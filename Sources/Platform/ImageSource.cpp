/*
 * Recognises a picture by its first bytes, hands them to the decoder for that format, and serves
 * full pictures and upright thumbnails from it. The decoder is shared by copies of a source and
 * does the reading and the budget check; this code checks indices first and passes the decoder's
 * errors on as values. A thumbnail is decoded with a size hint, mirrored, shrunk if still too
 * large, and transposed last.
 */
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

    // Goes by content alone, never by a file name. Each length check comes before the comparison,
    // so short or empty input simply matches nothing.
    std::optional<ImageFormat> sniff(std::string_view bytes)
    {
        if (bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
            return ImageFormat::png;
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff")
            return ImageFormat::jpeg;
        if (bytes.size() >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
            return ImageFormat::gif;
        if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
            // Only the major brand, right after "ftyp", is looked at; a file that names a known
            // brand just among its compatible ones is not recognised.
            auto const brand = bytes.substr(8, 4);
            for (std::string_view known : { "heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif" })
                if (brand == known)
                    return ImageFormat::heic;
        }
        return std::nullopt;
    }

    // The mirroring an EXIF orientation asks for before the picture is
    // turned on its diagonal (orientations 5 to 8); each is done in place.
    void mirror(Image& image, int orientation)
    {
        // Orientations 5 to 8 are these flips followed by a transposition. For 6, a column of A
        // above B is flipped to B above A, then transposed to the row B A, which is a quarter turn
        // clockwise.
        bool const across = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
        bool const upDown = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
        auto const row = image.bytesPerRow();
        // Seen as 32-bit units, whole pixels change places and their channels keep their order.
        auto* pixels = reinterpret_cast<std::uint32_t*>(image.bytes.data());
        if (across)
            for (int y = 0; y < image.height; ++y)
                std::reverse(pixels + (static_cast<std::size_t>(y) * image.width), pixels + (static_cast<std::size_t>(y + 1) * image.width));
        // Stops at half the height, since going on would swap the rows back; the middle row of an
        // odd height stays put.
        if (upDown)
            for (int y = 0; y < image.height / 2; ++y)
                std::swap_ranges(image.bytes.begin() + static_cast<std::ptrdiff_t>(y * row), image.bytes.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                    image.bytes.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    }

    Image transposed(Image const& image)
    {
        // A second buffer is needed because the rows change length; output pixel (x, y) comes from
        // input pixel (y, x).
        std::vector<std::uint8_t> out(image.bytes.size());
        for (int y = 0; y < image.width; ++y)
            for (int x = 0; x < image.height; ++x)
                std::copy_n(image.pixel(y, x), 4, out.data() + (((static_cast<std::size_t>(y) * image.height) + x) * 4));
        return makeImage(image.height, image.width, std::move(out));
    }

    // Drawn smaller from the picture's own memory, which it takes.
    std::optional<Image> scaledDown(Image&& image, int maxPixelSize)
    {
        double const factor = static_cast<double>(maxPixelSize) / std::max(image.width, image.height);
        // At a limit of 100, 4000 × 3000 becomes 100 × 75. For 5000 × 10 the height would round to
        // 0, so it is held at 1.
        int const w = std::max(1, static_cast<int>(std::lround(image.width * factor)));
        int const h = std::max(1, static_cast<int>(std::lround(image.height * factor)));
        auto context = DrawingContext::bitmap(w, h);
        if (!context)
            return std::nullopt;
        context->setBlendMode(BlendMode::normal);
        context->draw(std::move(image), { 0, 0, static_cast<double>(w), static_cast<double>(h) });
        auto drawn = context->makeImage();
        // The bytes are copied because the caller needs an Image of its own that it can still
        // change.
        return makeImage(drawn->width, drawn->height, drawn->bytes);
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
    // Filled in by the opener when it returns null, and read only then.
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
    // Inserting a stream that yields no characters sets the fail bit, so an empty file is reported
    // here as an io error and not as an unreadable picture.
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
    // A hint of 0 asks for the full size.
    auto decoded = decoder_->decode(index, budget, 0);
    if (auto* error = std::get_if<ImageError>(&decoded))
        return *error;
    return std::make_shared<Image const>(std::move(std::get<Image>(decoded)));
}

// The picture is decoded into memory of its own, which is mirrored, drawn
// smaller and then turned, or turned alone, so that a large picture is not
// copied whole on the way.
ImageResult ImageSource::thumbnail(std::size_t index, int maxPixelSize, std::size_t budget) const
{
    if (index >= decoder_->count())
        return ImageError { ImageError::Kind::noSuchImage, "No image " + std::to_string(index) };
    if (maxPixelSize < 1)
        return unreadable("A thumbnail needs a size of at least one pixel");
    // The hint may leave the picture larger than asked: a JPEG 4000 pixels wide with a limit of
    // 300 is decoded at 1/8, as 500, and shrunk below.
    auto decoded = decoder_->decode(index, budget, maxPixelSize);
    if (auto* error = std::get_if<ImageError>(&decoded))
        return *error;
    auto& picture = std::get<Image>(decoded);
    // Taken from the file's properties, as the decoded pixels carry no orientation. A value out of
    // range counts as upright.
    int orientation = decoder_->properties(index).orientation;
    if (orientation < 1 || orientation > 8)
        orientation = 1;
    mirror(picture, orientation);
    // Can be tested before the transposition, because swapping the sides does not change the
    // longer one.
    if (std::max(picture.width, picture.height) > maxPixelSize) {
        auto smaller = scaledDown(std::move(picture), maxPixelSize);
        if (!smaller)
            return unreadable("The thumbnail could not be drawn");
        // Gives the picture contents again after its memory was moved into the drawing.
        picture = std::move(*smaller);
    }
    if (orientation >= 5)
        picture = transposed(picture);
    return std::make_shared<Image const>(std::move(picture));
}

}
