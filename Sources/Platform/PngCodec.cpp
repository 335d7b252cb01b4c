#include "Platform/ImageDecoding.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
    {
        return (std::uint32_t { static_cast<unsigned char>(bytes[at]) } << 24) | (std::uint32_t { static_cast<unsigned char>(bytes[at + 1]) } << 16)
            | (std::uint32_t { static_cast<unsigned char>(bytes[at + 2]) } << 8) | static_cast<unsigned char>(bytes[at + 3]);
    }

    unsigned bigEndian16(std::string_view bytes, std::size_t at)
    {
        return (unsigned { static_cast<unsigned char>(bytes[at]) } << 8) | static_cast<unsigned char>(bytes[at + 1]);
    }

    void appendBigEndian32(std::string& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((value >> shift) & 0xff));
    }

    void appendChunk(std::string& out, std::string_view type, std::string_view data)
    {
        appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
        std::string body(type);
        body.append(data);
        out.append(body);
        appendBigEndian32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<Bytef const*>(body.data()), static_cast<uInt>(body.size()))));
    }

    struct Chunk {
        std::string_view type;
        std::string_view data;
    };

    // A PNG stream as libpng reads it, piece by piece. libpng checks that a
    // frame's data ends by inflating whatever follows its last row, however
    // long it runs; once the last row is decoded, it is given only the few
    // bytes an ordinary file has left there (the end of the data, checksums,
    // a chunk header), and past them stopped, with the picture whole.
    struct PieceFeed {
        std::string_view stream;
        std::size_t at = 0;
        png_uint_32 height = 0;
        bool interlaced = false;
        // What may still be read past the last row.
        std::size_t room = 48;
        bool stopped = false;

        static void read(png_structp png, png_bytep out, std::size_t length)
        {
            auto* self = static_cast<PieceFeed*>(png_get_io_ptr(png));
            // Past the last row of the last pass, libpng counts pass 7.
            bool const done = self->interlaced ? png_get_current_pass_number(png) >= 7 : png_get_current_row_number(png) >= self->height;
            if (done) {
                if (length > self->room) {
                    self->stopped = true;
                    png_error(png, "Data past the last row");
                }
                self->room -= length;
            }
            if (self->stream.size() - self->at < length)
                png_error(png, "read beyond end of data");
            std::memcpy(out, self->stream.data() + self->at, length);
            self->at += length;
        }
    };

    // libpng reads a frame's compressed data in pieces of this size, and
    // what is left of the last piece past the last row is inflated all the
    // same (up to a thousand times its size). Pieces of a thousandth of the
    // picture's scanlines keep that to about what the picture itself costs;
    // libpng's own size, 8 KiB, for pictures of 8 MiB and more.
    std::size_t dataPieceSize(std::string_view stream)
    {
        if (stream.size() < 29)
            return 8192;
        auto const width = bigEndian32(stream, 16), height = bigEndian32(stream, 20);
        unsigned const depth = static_cast<unsigned char>(stream[24]), colourType = static_cast<unsigned char>(stream[25]);
        unsigned const channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        auto const scanlines = ((((std::uint64_t { width } * channels * depth) + 7) / 8) + 1) * height;
        return static_cast<std::size_t>(std::clamp<std::uint64_t>(scanlines / 1024, 16, 8192));
    }

    // Debian 12's libpng scrambles interlaced 16-bit pictures in its
    // simplified reader's reduction to 8 bits. Those are read with the full
    // reader and the transforms the simplified one sets up for RGBA, so that
    // they read as their non-interlaced twins do. libpng reports errors by
    // jumping out; everything owned with a destructor lives in the caller.
    class InterlacedDeepRead {
    public:
        explicit InterlacedDeepRead(std::string_view stream)
            : feed_ { stream, 0, 0, true }
        {
            png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, fail, ignore);
            if (png_)
                info_ = png_create_info_struct(png_);
        }
        ~InterlacedDeepRead() { png_destroy_read_struct(&png_, &info_, nullptr); }
        InterlacedDeepRead(InterlacedDeepRead const&) = delete;
        InterlacedDeepRead& operator=(InterlacedDeepRead const&) = delete;

        bool run(std::vector<std::uint8_t>& pixels, std::size_t budget, int& width, int& height, ImageError& error)
        {
            if (!png_ || !info_) {
                error = unreadable("Unreadable PNG: out of memory");
                return false;
            }
            if (setjmp(png_jmpbuf(png_))) {
                if (feed_.stopped)
                    return true;
                error = unreadable("Unreadable PNG: " + message_);
                return false;
            }
            png_set_read_fn(png_, &feed_, PieceFeed::read);
            png_set_benign_errors(png_, 1);
            png_read_info(png_, info_);
            png_set_compression_buffer_size(png_, dataPieceSize(feed_.stream));
            auto const w = png_get_image_width(png_, info_), h = png_get_image_height(png_, info_);
            if (!fits(w, h, budget)) {
                error = tooLarge(w, h, budget);
                return false;
            }
            auto const colourType = png_get_color_type(png_, info_);
            bool const alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
            png_set_expand(png_);
            if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
                png_set_gray_to_rgb(png_);
            // The first call sets the gamma assumed for an untagged file.
            png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
            png_set_scale_16(png_);
            if (!alpha)
                png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
            png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
            int const passes = png_set_interlace_handling(png_);
            png_read_update_info(png_, info_);
            pixels.assign(std::size_t { w } * h * 4, 0);
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            for (int pass = 0; pass < passes; ++pass)
                for (png_uint_32 y = 0; y < h; ++y)
                    png_read_row(png_, pixels.data() + (std::size_t { y } * w * 4), nullptr);
            return true;
        }

    private:
        static void fail(png_structp png, png_const_charp message)
        {
            static_cast<InterlacedDeepRead*>(png_get_error_ptr(png))->message_ = message;
            png_longjmp(png, 1);
        }
        static void ignore(png_structp, png_const_charp) { }

        PieceFeed feed_;
        std::string message_;
        png_structp png_ = nullptr;
        png_infop info_ = nullptr;
    };

    // A stream for the simplified reader, which reads a picture's header
    // from a FILE and is then handed the rest piece by piece.
    class RowBoundedStream {
    public:
        explicit RowBoundedStream(std::string_view stream)
            : feed_ { stream }
        {
            file_ = fopencookie(this, "rb", { readFile, nullptr, nullptr, nullptr });
            // Unbuffered, the FILE has handed over exactly what libpng read.
            if (file_)
                std::setvbuf(file_, nullptr, _IONBF, 0);
        }
        ~RowBoundedStream()
        {
            if (file_)
                std::fclose(file_);
        }
        RowBoundedStream(RowBoundedStream const&) = delete;
        RowBoundedStream& operator=(RowBoundedStream const&) = delete;

        FILE* file() const { return file_; }
        // From here on `png` reads its pieces from the feed, its rows counted.
        void watch(png_structp png, png_uint_32 height, bool interlaced)
        {
            feed_.height = height;
            feed_.interlaced = interlaced;
            png_set_read_fn(png, &feed_, PieceFeed::read);
            png_set_compression_buffer_size(png, dataPieceSize(feed_.stream));
        }
        bool stopped() const { return feed_.stopped; }

    private:
        static ssize_t readFile(void* cookie, char* out, std::size_t length)
        {
            auto& feed = static_cast<RowBoundedStream*>(cookie)->feed_;
            std::size_t const n = std::min(length, feed.stream.size() - feed.at);
            std::memcpy(out, feed.stream.data() + feed.at, n);
            feed.at += n;
            return static_cast<ssize_t>(n);
        }

        PieceFeed feed_;
        FILE* file_ = nullptr;
    };

    // The simplified reader's libpng reader, which it keeps first in the
    // control block behind `opaque` (as every libpng 1.6 does); trusted only
    // when it reads from our FILE. Without it the picture is read whole
    // from the FILE, its rows uncounted.
    png_structp simplifiedReader(png_image const& image, FILE* file)
    {
        if (!image.opaque)
            return nullptr;
        auto* png = *reinterpret_cast<png_structp const*>(image.opaque);
        if (!png || png_get_io_ptr(png) != file)
            return nullptr;
        return png;
    }

    // Straight RGBA from a PNG stream, premultiplied on the way out.
    std::variant<std::vector<std::uint8_t>, ImageError> decodeStream(std::string_view stream, std::size_t budget, int& width, int& height)
    {
        std::vector<std::uint8_t> pixels;
        bool const interlacedDeep = stream.size() > 28 && stream[24] == 16 && stream[28] == 1;
        if (interlacedDeep) {
            ImageError error;
            if (!InterlacedDeepRead(stream).run(pixels, budget, width, height, error))
                return error;
            premultiply(pixels);
            return pixels;
        }
        RowBoundedStream bounded(stream);
        if (!bounded.file())
            return unreadable("Unreadable PNG: out of memory");
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_stdio(&image, bounded.file()))
            return unreadable(std::string("Unreadable PNG: ") + image.message);
        if (!fits(image.width, image.height, budget)) {
            png_image_free(&image);
            return tooLarge(image.width, image.height, budget);
        }
        if (auto* png = simplifiedReader(image, bounded.file()))
            bounded.watch(png, image.height, stream[28] == 1);
        // Untagged 16-bit samples are sRGB-encoded, as 8-bit ones are, not linear light.
        image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        // Stopped after the last row, the reader fails with every row in place.
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) && !bounded.stopped()) {
            std::string message = std::string("Unreadable PNG: ") + image.message;
            png_image_free(&image);
            return unreadable(std::move(message));
        }
        png_image_free(&image);
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        premultiply(pixels);
        return pixels;
    }

    double clampedDelay(double seconds) { return seconds <= 0.01 ? 0.1 : seconds; }

    class PngDecoder final : public ImageSource::Decoder {
    public:
        struct Frame {
            std::uint32_t width = 0, height = 0, x = 0, y = 0;
            double delay = 0;
            AnimationCanvas::Dispose dispose = AnimationCanvas::Dispose::none;
            bool over = false;
            std::vector<std::string_view> data;
        };

        std::string bytes;
        std::uint32_t width = 0, height = 0;
        int orientation = 1;
        std::string header;     // IHDR data
        std::vector<Chunk> shared; // chunks every frame's stream needs (palette, transparency, colour)
        std::vector<Frame> frames; // empty for a still picture

        std::mutex lock;
        std::optional<AnimationCanvas> canvas;
        std::size_t drawn = 0; // frames on the canvas

        ImageFormat format() const override { return ImageFormat::png; }
        std::size_t count() const override { return frames.empty() ? 1 : frames.size(); }

        ImageProperties properties(std::size_t index) const override
        {
            auto result = sized(static_cast<int>(width), static_cast<int>(height), orientation);
            if (!frames.empty()) {
                result.apngUnclampedDelayTime = frames[index].delay;
                result.apngDelayTime = clampedDelay(frames[index].delay);
            }
            return result;
        }

        ImageResult decode(std::size_t index, std::size_t budget, int) override
        {
            if (!fits(width, height, budget))
                return tooLarge(width, height, budget);
            int w = 0, h = 0;
            if (frames.empty()) {
                auto decoded = decodeStream(bytes, budget, w, h);
                if (auto* error = std::get_if<ImageError>(&decoded))
                    return *error;
                return makeImage(w, h, std::move(std::get<0>(decoded)));
            }
            std::lock_guard guard(lock);
            // The frame drawn last, asked again (a thumbnail after the image).
            if (canvas && drawn == index + 1)
                return canvas->snapshot();
            if (!canvas || drawn > index) {
                canvas.emplace(static_cast<int>(width), static_cast<int>(height));
                drawn = 0;
            }
            while (drawn <= index) {
                auto const& frame = frames[drawn];
                auto decoded = decodeStream(frameStream(frame), budget, w, h);
                if (auto* error = std::get_if<ImageError>(&decoded)) {
                    canvas.reset();
                    return *error;
                }
                auto dispose = frame.dispose;
                if (drawn == 0 && dispose == AnimationCanvas::Dispose::previous)
                    dispose = AnimationCanvas::Dispose::background;
                canvas->draw(std::get<0>(decoded), static_cast<int>(frame.x), static_cast<int>(frame.y), w, h, frame.over && drawn > 0, dispose);
                ++drawn;
            }
            return canvas->snapshot();
        }

        // A plain PNG holding one frame's pixels.
        std::string frameStream(Frame const& frame) const
        {
            std::string out("\x89PNG\r\n\x1a\n", 8);
            std::string ihdr = header;
            for (int i = 0; i < 4; ++i) {
                ihdr[static_cast<std::size_t>(i)] = static_cast<char>((frame.width >> (24 - (8 * i))) & 0xff);
                ihdr[static_cast<std::size_t>(4 + i)] = static_cast<char>((frame.height >> (24 - (8 * i))) & 0xff);
            }
            appendChunk(out, "IHDR", ihdr);
            for (auto const& chunk : shared)
                appendChunk(out, chunk.type, chunk.data);
            for (auto data : frame.data)
                appendChunk(out, "IDAT", data);
            appendChunk(out, "IEND", {});
            return out;
        }
    };

}

std::shared_ptr<ImageSource::Decoder> imagedecoding::openPNG(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<PngDecoder>();
    decoder->bytes = std::move(bytes);
    std::string_view const all = decoder->bytes;
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= all.size();) {
        std::uint32_t const length = bigEndian32(all, at);
        if (length > all.size() - at - 12)
            break;
        Chunk const chunk { all.substr(at + 4, 4), all.substr(at + 8, length) };
        chunks.push_back(chunk);
        at += 12 + std::size_t { length };
        if (chunk.type == "IEND")
            break;
    }
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) {
        error = unreadable("Unreadable PNG: no header");
        return nullptr;
    }
    decoder->header = std::string(chunks.front().data);
    decoder->width = bigEndian32(all, 16);
    decoder->height = bigEndian32(all, 20);
    if (decoder->width == 0 || decoder->height == 0 || decoder->width > 0x7fffffff || decoder->height > 0x7fffffff) {
        error = unreadable("Unreadable PNG: no pixels");
        return nullptr;
    }

    bool animated = false, seenData = false;
    std::optional<std::size_t> current;
    std::vector<PngDecoder::Frame> frames;
    for (auto const& chunk : chunks) {
        if (chunk.type == "acTL" && !seenData)
            animated = true;
        else if (chunk.type == "eXIf")
            decoder->orientation = exifOrientation(chunk.data);
        else if (!seenData && (chunk.type == "PLTE" || chunk.type == "tRNS" || chunk.type == "gAMA" || chunk.type == "sRGB" || chunk.type == "iCCP" || chunk.type == "cHRM" || chunk.type == "sBIT"))
            decoder->shared.push_back(chunk);
        else if (chunk.type == "fcTL" && chunk.data.size() >= 26) {
            auto const d = chunk.data;
            PngDecoder::Frame frame;
            frame.width = bigEndian32(d, 4);
            frame.height = bigEndian32(d, 8);
            frame.x = bigEndian32(d, 12);
            frame.y = bigEndian32(d, 16);
            unsigned const numerator = bigEndian16(d, 20), denominator = bigEndian16(d, 22);
            frame.delay = numerator / static_cast<double>(denominator == 0 ? 100 : denominator);
            auto const dispose = static_cast<unsigned char>(d[24]);
            frame.dispose = dispose == 1 ? AnimationCanvas::Dispose::background : dispose == 2 ? AnimationCanvas::Dispose::previous : AnimationCanvas::Dispose::none;
            frame.over = d[25] == 1;
            if (frame.width == 0 || frame.height == 0 || frame.x > decoder->width || frame.y > decoder->height
                || frame.width > decoder->width - frame.x || frame.height > decoder->height - frame.y) {
                error = unreadable("Unreadable PNG: a frame lies outside the picture");
                return nullptr;
            }
            frames.push_back(frame);
            current = frames.size() - 1;
        } else if (chunk.type == "IDAT") {
            // The default image is the first frame when a frame control comes before it.
            if (current && frames.size() == 1)
                frames[*current].data.push_back(chunk.data);
            seenData = true;
        } else if (chunk.type == "fdAT" && current && chunk.data.size() > 4) {
            frames[*current].data.push_back(chunk.data.substr(4));
        }
    }
    if (!seenData) {
        error = unreadable("Unreadable PNG: no image data");
        return nullptr;
    }
    if (animated) {
        std::erase_if(frames, [](auto const& frame) { return frame.data.empty(); });
        decoder->frames = std::move(frames);
    }
    return decoder;
}

std::variant<std::string, ImageError> encodePNG(Image const& image, PNGCompression compression)
{
    if (image.width <= 0 || image.height <= 0 || image.bytes.size() != image.bytesPerRow() * static_cast<std::size_t>(image.height))
        return ImageError { ImageError::Kind::io, "No pixels to write" };
    std::vector<std::uint8_t> straight = image.bytes;
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        unsigned const a = straight[i + 3];
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            straight[i + c] = static_cast<std::uint8_t>(std::min(255u, ((straight[i + c] * 255u) + (a / 2)) / a));
    }
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (compression == PNGCompression::fast)
        png.flags |= PNG_IMAGE_FLAG_FAST;
    // Written once into room for the largest outcome: asking for the size
    // first would compress everything twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, straight.data(), 0, nullptr))
        return ImageError { ImageError::Kind::io, std::string("PNG not written: ") + png.message };
    out.resize(size);
    return out;
}

}
