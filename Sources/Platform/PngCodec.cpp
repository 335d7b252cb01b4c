#include "Platform/ImageDecoding.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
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
        auto const start = out.size();
        out.append(type);
        out.append(data);
        appendBigEndian32(out, static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<Bytef const*>(out.data() + start), out.size() - start)));
    }

    struct Chunk {
        std::string_view type;
        std::string_view data;
        std::uint32_t crc = 0; // as stored

        bool intact() const
        {
            auto const sum = crc32_z(0, reinterpret_cast<Bytef const*>(type.data()), type.size());
            return crc32_z(sum, reinterpret_cast<Bytef const*>(data.data()), data.size()) == crc;
        }
        bool critical() const { return (static_cast<unsigned char>(type[0]) & 0x20) == 0; }
    };

    // What went wrong in a frame's data, in libpng's words; no allocation,
    // since it is set where libpng is read from.
    struct DataFailure {
        std::string_view chunk;
        char const* what = nullptr;

        std::string message() const { return "Unreadable PNG: " + (chunk.empty() ? std::string() : std::string(chunk) + ": ") + what; }
    };

    // A frame's compressed data, inflated here rather than by libpng: the
    // rows are inflated and nothing past them, while the end of the data
    // (empty blocks, the checksum) and every chunk's checksum are still
    // read and checked.
    class Inflater {
    public:
        // `skip`: the bytes before the data in each chunk (an fdAT's sequence number).
        Inflater(std::vector<Chunk> const& chunks, std::size_t skip)
            : chunks_(chunks)
            , skip_(skip)
        {
            ready_ = inflateInit(&z_) == Z_OK;
        }
        ~Inflater() { inflateEnd(&z_); }
        Inflater(Inflater const&) = delete;
        Inflater& operator=(Inflater const&) = delete;

        bool ready() const { return ready_; }
        DataFailure const& failure() const { return failure_; }
        std::uint32_t adler() const { return static_cast<std::uint32_t>(z_.adler); }

        // The frame's next scanline bytes; fewer than asked when the data fails.
        std::size_t inflateInto(std::uint8_t* out, std::size_t length)
        {
            z_.next_out = out;
            z_.avail_out = static_cast<uInt>(length);
            while (z_.avail_out > 0 && !failure_.what) {
                if (ended_) {
                    failure_ = { {}, "Not enough image data" };
                    break;
                }
                if (z_.avail_in == 0 && !nextChunk())
                    break;
                int const status = inflate(&z_, Z_NO_FLUSH);
                if (status == Z_STREAM_END)
                    ended_ = true;
                else if ((status != Z_OK && status != Z_BUF_ERROR) || (status == Z_BUF_ERROR && z_.avail_in > 0))
                    fail(status);
            }
            return length - z_.avail_out;
        }

        // After the last row: the data must end there with its checksum, or
        // run on past it, which is not inflated; either way every chunk's
        // checksum must hold.
        bool finish()
        {
            std::uint8_t spare = 0;
            while (!ended_ && !failure_.what) {
                if (z_.avail_in == 0 && !nextChunk())
                    break;
                z_.next_out = &spare;
                z_.avail_out = 1;
                int const status = inflate(&z_, Z_NO_FLUSH);
                if (status == Z_STREAM_END)
                    ended_ = true;
                else if (z_.avail_out == 0)
                    break;
                else if ((status != Z_OK && status != Z_BUF_ERROR) || z_.avail_in > 0)
                    fail(status);
            }
            while (!failure_.what && next_ < chunks_.size()) {
                auto const& chunk = chunks_[next_++];
                if (!chunk.intact())
                    failure_ = { chunk.type, "CRC error" };
            }
            return !failure_.what;
        }

    private:
        bool nextChunk()
        {
            while (next_ < chunks_.size()) {
                auto const& chunk = chunks_[next_++];
                if (!chunk.intact()) {
                    failure_ = { chunk.type, "CRC error" };
                    return false;
                }
                current_ = chunk.type;
                auto const data = chunk.data.substr(std::min(skip_, chunk.data.size()));
                if (data.empty())
                    continue;
                z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
                z_.avail_in = static_cast<uInt>(data.size());
                return true;
            }
            failure_ = { {}, "Not enough image data" };
            return false;
        }

        void fail(int status)
        {
            char const* what = z_.msg;
            if (!what)
                what = status == Z_NEED_DICT ? "missing LZ dictionary" : status == Z_MEM_ERROR ? "insufficient memory" : "damaged LZ stream";
            failure_ = { current_, what };
        }

        std::vector<Chunk> const& chunks_;
        std::size_t skip_ = 0;
        std::size_t next_ = 0;
        std::string_view current_ = "IDAT";
        z_stream z_ {};
        bool ready_ = false;
        bool ended_ = false;
        DataFailure failure_;
    };

    // What libpng reads: the picture's header and the chunks it needs as a
    // plain PNG, then the rows we inflate, handed over in stored deflate
    // blocks (libpng's own inflating of them is a copy) and ended with their
    // checksum. Its data is ours, so libpng is told not to check the chunks'
    // checksums; the file's were checked on the way.
    class RowFeed {
    public:
        RowFeed(std::string head, Inflater& inflater)
            : head_(std::move(head))
            , inflater_(inflater)
        {
            // The zlib header, alone in the first data chunk.
            appendChunk(head_, "IDAT", "\x78\x01");
        }

        void expect(std::uint64_t scanlineBytes) { total_ = scanlineBytes; }

        static void read(png_structp png, png_bytep out, std::size_t length)
        {
            auto& self = *static_cast<RowFeed*>(png_get_io_ptr(png));
            while (length > 0) {
                std::size_t n = 0;
                if (self.at_ < self.head_.size()) {
                    n = std::min(length, self.head_.size() - self.at_);
                    std::memcpy(out, self.head_.data() + self.at_, n);
                    self.at_ += n;
                } else if (self.stagedAt_ < self.stagedSize_) {
                    n = std::min(length, self.stagedSize_ - self.stagedAt_);
                    std::memcpy(out, self.staged_.data() + self.stagedAt_, n);
                    self.stagedAt_ += n;
                } else if (self.blockLeft_ > 0) {
                    n = self.inflater_.inflateInto(out, std::min(length, self.blockLeft_));
                    if (self.inflater_.failure().what)
                        png_error(png, "image data");
                    self.blockLeft_ -= n;
                    self.produced_ += n;
                    // The block's chunk ends with a checksum libpng does not check.
                    if (self.blockLeft_ == 0)
                        self.stage({ 0, 0, 0, 0 });
                } else if (!self.stageNext()) {
                    png_error(png, "read beyond end of data");
                }
                out += n;
                length -= n;
            }
        }

    private:
        void stage(std::initializer_list<std::uint8_t> bytes)
        {
            std::copy(bytes.begin(), bytes.end(), staged_.begin());
            stagedAt_ = 0;
            stagedSize_ = bytes.size();
        }

        bool stageNext()
        {
            auto be = [](std::uint32_t v, int shift) { return static_cast<std::uint8_t>((v >> shift) & 0xff); };
            if (produced_ < total_) {
                auto const size = static_cast<std::uint32_t>(std::min<std::uint64_t>(0xffff, total_ - produced_));
                auto const length = size + 5;
                stage({ be(length, 24), be(length, 16), be(length, 8), be(length, 0), 'I', 'D', 'A', 'T', 0, be(size, 0), be(size, 8),
                    be(~size, 0), be(~size, 8) });
                blockLeft_ = size;
                return true;
            }
            if (ended_)
                return false;
            ended_ = true;
            auto const adler = inflater_.adler();
            stage({ 0, 0, 0, 9, 'I', 'D', 'A', 'T', 1, 0, 0, 0xff, 0xff, be(adler, 24), be(adler, 16), be(adler, 8), be(adler, 0), 0, 0, 0, 0,
                0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82 });
            return true;
        }

        std::string head_;
        std::size_t at_ = 0;
        Inflater& inflater_;
        std::uint64_t total_ = 0;
        std::uint64_t produced_ = 0;
        std::size_t blockLeft_ = 0;
        std::array<std::uint8_t, 40> staged_ {};
        std::size_t stagedAt_ = 0;
        std::size_t stagedSize_ = 0;
        bool ended_ = false;
    };

    // The filtered scanlines libpng will ask for, from the header it read.
    std::uint64_t scanlineBytes(png_structp png, png_infop info)
    {
        std::uint64_t const width = png_get_image_width(png, info), height = png_get_image_height(png, info);
        std::uint64_t const bits = std::uint64_t { png_get_bit_depth(png, info) } * png_get_channels(png, info);
        auto row = [&](std::uint64_t columns) { return 1 + (((columns * bits) + 7) / 8); };
        if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE)
            return height * row(width);
        std::uint64_t total = 0;
        for (int pass = 0; pass < 7; ++pass) {
            std::uint64_t const columns = PNG_PASS_COLS(width, pass), rows = PNG_PASS_ROWS(height, pass);
            if (columns > 0)
                total += rows * row(columns);
        }
        return total;
    }

    // One frame read through libpng's row reader, with the transforms that
    // give 8-bit straight RGBA: untagged 16-bit samples are sRGB-encoded,
    // as 8-bit ones are, not linear light. libpng reports errors by jumping
    // out; everything owned with a destructor lives outside the jump.
    class FrameReader {
    public:
        FrameReader(std::string head, std::vector<Chunk> const& data, std::size_t skip)
            : inflater_(data, skip)
            , feed_(std::move(head), inflater_)
        {
            png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, fail, ignore);
            if (png_)
                info_ = png_create_info_struct(png_);
        }
        ~FrameReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
        FrameReader(FrameReader const&) = delete;
        FrameReader& operator=(FrameReader const&) = delete;

        bool run(std::vector<std::uint8_t>& pixels, std::size_t budget, int& width, int& height, ImageError& error)
        {
            if (!png_ || !info_ || !inflater_.ready()) {
                error = unreadable("Unreadable PNG: out of memory");
                return false;
            }
            if (setjmp(png_jmpbuf(png_))) {
                error = unreadable(inflater_.failure().what ? inflater_.failure().message() : std::string("Unreadable PNG: ") + message_.data());
                return false;
            }
            png_set_read_fn(png_, &feed_, RowFeed::read);
            png_set_crc_action(png_, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
            png_set_benign_errors(png_, 1);
            // A stored block and its header in one piece.
            png_set_compression_buffer_size(png_, 0xffff + 5);
            png_read_info(png_, info_);
            auto const w = png_get_image_width(png_, info_), h = png_get_image_height(png_, info_);
            if (!fits(w, h, budget)) {
                error = tooLarge(w, h, budget);
                return false;
            }
            feed_.expect(scanlineBytes(png_, info_));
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
            if (!inflater_.finish()) {
                error = unreadable(inflater_.failure().message());
                return false;
            }
            return true;
        }

    private:
        static void fail(png_structp png, png_const_charp message)
        {
            auto& text = static_cast<FrameReader*>(png_get_error_ptr(png))->message_;
            std::snprintf(text.data(), text.size(), "%s", message);
            png_longjmp(png, 1);
        }
        static void ignore(png_structp, png_const_charp) { }

        Inflater inflater_;
        RowFeed feed_;
        std::array<char, 160> message_ {};
        png_structp png_ = nullptr;
        png_infop info_ = nullptr;
    };

    double clampedDelay(double seconds) { return seconds <= 0.01 ? 0.1 : seconds; }

    class PngDecoder final : public ImageSource::Decoder {
    public:
        struct Frame {
            std::uint32_t width = 0, height = 0, x = 0, y = 0;
            double delay = 0;
            AnimationCanvas::Dispose dispose = AnimationCanvas::Dispose::none;
            bool over = false;
            std::vector<Chunk> data;
            // An fdAT's sequence number comes before its data.
            std::size_t skip = 0;
        };

        std::string bytes;
        std::uint32_t width = 0, height = 0;
        int orientation = 1;
        Chunk header;
        // The chunks before the data that libpng checks or takes colours from.
        std::vector<Chunk> shared;
        // The default image's data: the first run of IDAT chunks.
        std::vector<Chunk> data;
        std::vector<Frame> frames; // empty for a still picture
        bool keepsPrevious = false;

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

        Decoded decode(std::size_t index, std::size_t budget, int) override
        {
            if (!fits(width, height, budget))
                return tooLarge(width, height, budget);
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            if (frames.empty()) {
                if (auto error = read(data, 0, width, height, budget, pixels, w, h))
                    return *error;
                return makeImage(w, h, std::move(pixels));
            }
            // A single frame filling the picture is the picture, with no canvas.
            auto const& first = frames.front();
            if (frames.size() == 1 && first.x == 0 && first.y == 0 && first.width == width && first.height == height) {
                if (auto error = read(first.data, first.skip, width, height, budget, pixels, w, h))
                    return *error;
                return makeImage(w, h, std::move(pixels));
            }
            if (!AnimationCanvas::fits(width, height, keepsPrevious, budget))
                return tooLarge(width, height, budget);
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
                if (auto error = read(frame.data, frame.skip, frame.width, frame.height, budget, pixels, w, h)) {
                    canvas.reset();
                    return *error;
                }
                auto dispose = frame.dispose;
                if (drawn == 0 && dispose == AnimationCanvas::Dispose::previous)
                    dispose = AnimationCanvas::Dispose::background;
                canvas->draw(pixels, static_cast<int>(frame.x), static_cast<int>(frame.y), w, h, frame.over && drawn > 0, dispose);
                ++drawn;
            }
            // The last frame's pixels go before the canvas is copied.
            pixels = {};
            // A single frame is handed over, not kept.
            if (frames.size() == 1) {
                auto image = canvas->take();
                canvas.reset();
                return image;
            }
            return canvas->snapshot();
        }

    private:
        // Premultiplied RGBA of the data of a frame of the given size.
        std::optional<ImageError> read(std::vector<Chunk> const& chunks, std::size_t skip, std::uint32_t frameWidth, std::uint32_t frameHeight,
            std::size_t budget, std::vector<std::uint8_t>& pixels, int& w, int& h) const
        {
            if (!header.intact())
                return unreadable("Unreadable PNG: IHDR: CRC error");
            std::string head("\x89PNG\r\n\x1a\n", 8);
            std::string ihdr(header.data);
            for (int i = 0; i < 4; ++i) {
                ihdr[static_cast<std::size_t>(i)] = static_cast<char>((frameWidth >> (24 - (8 * i))) & 0xff);
                ihdr[static_cast<std::size_t>(4 + i)] = static_cast<char>((frameHeight >> (24 - (8 * i))) & 0xff);
            }
            appendChunk(head, "IHDR", ihdr);
            for (auto const& chunk : shared) {
                if (chunk.intact())
                    appendChunk(head, chunk.type, chunk.data);
                else if (chunk.critical())
                    return unreadable("Unreadable PNG: " + std::string(chunk.type) + ": CRC error");
            }
            ImageError error;
            if (!FrameReader(std::move(head), chunks, skip).run(pixels, budget, w, h, error))
                return error;
            premultiply(pixels);
            return std::nullopt;
        }
    };

    bool isColourChunk(std::string_view type)
    {
        return type == "PLTE" || type == "tRNS" || type == "gAMA" || type == "sRGB" || type == "iCCP" || type == "cHRM" || type == "sBIT";
    }

    bool isChunkName(std::string_view type)
    {
        return std::all_of(type.begin(), type.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    }

    // The frames of an animation that keeps the rules: one acTL before the
    // data naming as many frames as there are fcTL chunks, fcTL and fdAT
    // numbered in order from 0, every frame inside the picture and with
    // data of its own (the default image's frame has the IDAT data). None
    // when the picture is not animated or breaks a rule: then the default
    // image is shown alone.
    std::vector<PngDecoder::Frame> animationFrames(std::vector<Chunk> const& chunks, PngDecoder const& picture, bool& keepsPrevious)
    {
        using Frame = PngDecoder::Frame;
        std::vector<Frame> frames;
        std::optional<std::uint32_t> declared;
        bool seenData = false;
        // Frames from here on take their data from fdAT chunks.
        std::size_t firstAfterData = 0;
        std::uint32_t sequence = 0;
        auto nextInSequence = [&](std::string_view data) { return data.size() >= 4 && bigEndian32(data, 0) == sequence++; };
        for (auto const& chunk : chunks) {
            if (chunk.type == "IDAT") {
                if (!seenData && frames.size() == 1)
                    frames.front().data = picture.data;
                if (!seenData)
                    firstAfterData = frames.size();
                seenData = true;
            } else if (chunk.type == "acTL") {
                // After the data it comes too late: the picture is not animated.
                if (seenData || declared || chunk.data.size() != 8 || !chunk.intact())
                    return {};
                declared = bigEndian32(chunk.data, 0);
            } else if (chunk.type == "fcTL") {
                auto const d = chunk.data;
                if (!declared || d.size() != 26 || !chunk.intact() || !nextInSequence(d))
                    return {};
                // A frame before it without data, or a second before the data.
                if (!frames.empty() && (frames.back().data.empty() || !seenData))
                    return {};
                Frame frame;
                frame.width = bigEndian32(d, 4);
                frame.height = bigEndian32(d, 8);
                frame.x = bigEndian32(d, 12);
                frame.y = bigEndian32(d, 16);
                unsigned const numerator = bigEndian16(d, 20), denominator = bigEndian16(d, 22);
                frame.delay = numerator / static_cast<double>(denominator == 0 ? 100 : denominator);
                auto const dispose = static_cast<unsigned char>(d[24]), blend = static_cast<unsigned char>(d[25]);
                if (dispose > 2 || blend > 1)
                    return {};
                frame.dispose = dispose == 1 ? AnimationCanvas::Dispose::background : dispose == 2 ? AnimationCanvas::Dispose::previous : AnimationCanvas::Dispose::none;
                frame.over = blend == 1;
                frame.skip = seenData ? 4 : 0;
                if (frame.width == 0 || frame.height == 0 || frame.x > picture.width || frame.y > picture.height
                    || frame.width > picture.width - frame.x || frame.height > picture.height - frame.y)
                    return {};
                // The default image's frame control describes the whole picture.
                if (!seenData && (frame.width != picture.width || frame.height != picture.height || frame.x != 0 || frame.y != 0))
                    return {};
                frames.push_back(std::move(frame));
            } else if (chunk.type == "fdAT") {
                if (!seenData || frames.size() <= firstAfterData || !nextInSequence(chunk.data))
                    return {};
                frames.back().data.push_back(chunk);
            }
        }
        if (!declared || *declared != frames.size() || frames.empty() || frames.back().data.empty())
            return {};
        keepsPrevious = std::any_of(frames.begin() + 1, frames.end(), [](Frame const& f) { return f.dispose == AnimationCanvas::Dispose::previous; });
        return frames;
    }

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
        Chunk const chunk { all.substr(at + 4, 4), all.substr(at + 8, length), bigEndian32(all, at + 8 + length) };
        chunks.push_back(chunk);
        at += 12 + std::size_t { length };
        if (chunk.type == "IEND")
            break;
    }
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) {
        error = unreadable("Unreadable PNG: no header");
        return nullptr;
    }
    decoder->header = chunks.front();
    decoder->width = bigEndian32(all, 16);
    decoder->height = bigEndian32(all, 20);
    if (decoder->width == 0 || decoder->height == 0 || decoder->width > 0x7fffffff || decoder->height > 0x7fffffff) {
        error = unreadable("Unreadable PNG: no pixels");
        return nullptr;
    }

    // libpng is shown the chunks before the data that it checks or that
    // colour the picture (the first of each of these); text and other
    // chunks it would not use are never shown to it.
    bool seenData = false;
    std::vector<std::string_view> colours;
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        auto const& chunk = chunks[i];
        if (chunk.type == "eXIf") {
            decoder->orientation = exifOrientation(chunk.data);
        } else if (chunk.type == "IDAT") {
            if (!seenData) {
                for (std::size_t j = i; j < chunks.size() && chunks[j].type == "IDAT"; ++j)
                    decoder->data.push_back(chunks[j]);
            }
            seenData = true;
        } else if (!seenData && chunk.type != "IEND") {
            if (!isChunkName(chunk.type) || (chunk.critical() && chunk.type != "PLTE")) {
                decoder->shared.push_back(chunk);
            } else if (isColourChunk(chunk.type) && (chunk.type == "PLTE" || std::find(colours.begin(), colours.end(), chunk.type) == colours.end())) {
                colours.push_back(chunk.type);
                decoder->shared.push_back(chunk);
            }
        }
    }
    if (!seenData) {
        error = unreadable("Unreadable PNG: no image data");
        return nullptr;
    }
    decoder->frames = animationFrames(chunks, *decoder, decoder->keepsPrevious);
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
