/*
 * Reads GIF data held in memory through giflib and serves its frames as pictures. Opening walks
 * the whole file once without decoding pixels, to learn the size and the list of frames. Each
 * decode walks again from the first byte, skips what is already drawn and draws the rest up to the
 * wanted frame on a canvas kept between calls. Images with LZW codes wider than giflib accepts
 * pass through the same walk, but their data is gathered raw and decoded here.
 */
#include "Platform/ImageDecoding.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    // giflib reads LZW code sizes up to 8 bits; browsers read up to 11. A
    // wider one is shown to giflib as 8 and its image data decoded here.
    constexpr int widestCodeSize = 11;

    // The cursor behind giflib's reads. It only views the bytes, so the string must stay alive and
    // unmoved for the whole walk.
    struct Reader {
        std::string_view bytes;
        std::size_t at = 0;
        // Offset in `bytes` of a code size that readGIF must show as 8; empty when the current
        // image needs no change.
        std::optional<std::size_t> widenedAt {};
        // Set when walk stops at a code size it will not take, so that the caller can give that
        // reason instead of a general one.
        std::optional<std::string> refusal {};
    };

    // giflib's read callback. At the end of the data it returns fewer bytes than asked for, which
    // giflib treats as a failed read.
    int readGIF(GifFileType* gif, GifByteType* out, int length)
    {
        auto* reader = static_cast<Reader*>(gif->UserData);
        if (length <= 0)
            return 0;
        // `at` only grows by what was copied, so it never passes the size and the subtraction
        // cannot wrap.
        std::size_t const n = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->at);
        std::memcpy(out, reader->bytes.data() + reader->at, n);
        // Only giflib's copy is changed. The stored bytes keep the real code size, which walk has
        // to find again on every later pass.
        if (reader->widenedAt && *reader->widenedAt >= reader->at && *reader->widenedAt < reader->at + n)
            out[*reader->widenedAt - reader->at] = 8;
        reader->at += n;
        return static_cast<int>(n);
    }

    struct Closer {
        void operator()(GifFileType* gif) const
        {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    };
    using GifFile = std::unique_ptr<GifFileType, Closer>;

    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
        // The LZW code size when it is wider than giflib reads, else 0.
        int wideCodeSize = 0;
        bool hasControl = false;
        GraphicsControlBlock control {};
    };

    // Walks the records of a GIF; `onImage` is called after each image's
    // descriptor and must consume its pixel data. False when the file breaks.
    bool walk(Reader& reader, std::function<bool(GifFileType*, Frame const&)> const& onImage, int* width = nullptr, int* height = nullptr)
    {
        int error = 0;
        GifFile gif(DGifOpen(&reader, readGIF, &error));
        if (!gif)
            return false;
        // The size is handed out before any record is read, so the caller has it even when the
        // walk fails later.
        if (width)
            *width = gif->SWidth;
        if (height)
            *height = gif->SHeight;
        // A graphics control block comes before the image it governs. It waits here and is cleared
        // after that image, so it never reaches a second one.
        Frame pending;
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
                return false;
            if (type == TERMINATE_RECORD_TYPE)
                return true;
            if (type == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* extension = nullptr;
                if (DGifGetExtension(gif.get(), &code, &extension) == GIF_ERROR)
                    return false;
                // The first byte of an extension block is its length and the data follows; a
                // graphics control needs 4 bytes, so a shorter block is not parsed.
                if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4) {
                    pending.hasControl = DGifExtensionToGCB(extension[0], extension + 1, &pending.control) == GIF_OK;
                }
                // The remaining sub-blocks must be read up to the null that ends them, or the next
                // record type would be taken from the middle of the extension.
                while (extension)
                    if (DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR)
                        return false;
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                // The code size follows the 9-byte descriptor and its colour table.
                int codeSize = 0;
                reader.widenedAt.reset();
                // giflib has consumed just the record's marker byte, so the reader stands at the
                // descriptor and can look ahead. Flags of 0x81 mean a colour table of 3 << 2 = 12
                // bytes, which puts the code size 21 bytes on.
                if (reader.at + 9 <= reader.bytes.size()) {
                    auto const flags = static_cast<unsigned char>(reader.bytes[reader.at + 8]);
                    std::size_t const at = reader.at + 9 + ((flags & 0x80) != 0 ? std::size_t { 3 } << ((flags & 7) + 1) : 0);
                    if (at < reader.bytes.size())
                        codeSize = static_cast<unsigned char>(reader.bytes[at]);
                    if (codeSize > widestCodeSize) {
                        reader.refusal = "Unreadable GIF: an LZW code size of " + std::to_string(codeSize) + " bits is more than "
                            + std::to_string(widestCodeSize);
                        return false;
                    }
                    if (codeSize > 8)
                        reader.widenedAt = at;
                }
                // This call also reads the code size, so `widenedAt` has to be set before it.
                if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                    return false;
                auto const& desc = gif->Image;
                Frame frame = pending;
                frame.wideCodeSize = codeSize > 8 ? codeSize : 0;
                frame.x = desc.Left;
                frame.y = desc.Top;
                frame.width = desc.Width;
                frame.height = desc.Height;
                pending = {};
                if (!onImage(gif.get(), frame))
                    return false;
            } else {
                return false;
            }
        }
    }

    // Passes over the image's data blocks without decoding them, so corrupt LZW data goes
    // unnoticed here and shows only when the frame is decoded.
    bool skipPixels(GifFileType* gif)
    {
        int size = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif, &size, &block) == GIF_ERROR)
            return false;
        while (block)
            if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
                return false;
        return true;
    }

    // Colour indices from LZW data, in the order they are stored; false
    // when the data is corrupt or ends before `count` of them. Indices
    // are 8 bits: a literal past 255 keeps its low 8 bits.
    bool decodeLZW(std::string_view data, int codeSize, std::size_t count, std::vector<GifPixelType>& out)
    {
        // GIF codes have at most 12 bits, hence 4096 entries. An entry is stored as the code it
        // extends plus one last index; its length and first index are kept too, so that neither
        // has to be found by following the chain.
        constexpr int maxCodes = 4096;
        std::vector<std::uint16_t> prefix(maxCodes), length(maxCodes);
        std::vector<GifPixelType> last(maxCodes), first(maxCodes);
        // For a code size of 9, clear is 512, end is 513, the first free code is 514 and reading
        // starts with 10 bits.
        int const clear = 1 << codeSize, end = clear + 1;
        for (int code = 0; code < clear; ++code) {
            last[code] = first[code] = static_cast<GifPixelType>(code & 0xff);
            length[code] = 1;
        }
        out.assign(count, 0);
        std::size_t written = 0, at = 0;
        std::uint32_t bits = 0;
        int held = 0, width = codeSize + 1, next = clear + 2, previous = -1;
        // Follows the chain from the last index to the first, so it writes backwards. Indices past
        // `count` are dropped, yet `written` still moves by the full length, which ends the main
        // loop.
        auto put = [&](int code) {
            std::size_t const n = length[code];
            for (std::size_t k = n; k-- > 0; code = prefix[code])
                if (written + k < count)
                    out[written + k] = last[code];
            written += n;
        };
        while (written < count) {
            while (held < width) {
                if (at == data.size())
                    return false;
                // Codes are packed from the low bit up. At most 11 bits are held when a byte is
                // added, so 32 bits are ample.
                bits |= std::uint32_t { static_cast<unsigned char>(data[at++]) } << held;
                held += 8;
            }
            int const code = static_cast<int>(bits & ((1u << width) - 1));
            bits >>= width;
            held -= width;
            // The old entries need no wiping, because `next` alone decides which codes are valid.
            if (code == clear) {
                width = codeSize + 1;
                next = clear + 2;
                previous = -1;
                continue;
            }
            // A code equal to `next` is allowed: it names the entry about to be added. Anything
            // above is undefined, and the first code after a clear must be a literal, as there is
            // no previous string to extend.
            if (code == end || code > next || (previous < 0 && code >= clear))
                return false;
            if (previous < 0) {
                put(code);
                previous = code;
                continue;
            }
            // When the code is the entry not yet added, its string is the previous one followed by
            // that string's own first index: after a lone 5 it stands for 5 5.
            GifPixelType const head = code == next ? first[previous] : first[code];
            if (code == next) {
                put(previous);
                if (written < count)
                    out[written] = head;
                ++written;
            } else {
                put(code);
            }
            // A full table takes no more entries, and codes stay 12 bits wide until a clear.
            if (next < maxCodes) {
                prefix[next] = static_cast<std::uint16_t>(previous);
                last[next] = head;
                first[next] = first[previous];
                length[next] = static_cast<std::uint16_t>(length[previous] + 1);
                ++next;
                // Codes widen as soon as the next free one no longer fits: with 10 bits, when
                // `next` reaches 1024.
                if (next == 1 << width && width < 12)
                    ++width;
            }
            previous = code;
        }
        return true;
    }

    // The colour indices of the image whose descriptor was just read, top row first.
    bool readIndices(GifFileType* gif, Frame const& frame, std::vector<GifPixelType>& indices)
    {
        auto const width = static_cast<std::size_t>(frame.width);
        std::vector<int> rows;
        // `rows` lists the picture's rows in the order the file stores them. An interlaced image 8
        // rows high gives 0, 4, 2, 6, 1, 3, 5, 7.
        if (gif->Image.Interlace) {
            int const starts[] = { 0, 4, 2, 1 }, steps[] = { 8, 8, 4, 2 };
            for (int pass = 0; pass < 4; ++pass)
                for (int line = starts[pass]; line < frame.height; line += steps[pass])
                    rows.push_back(line);
        } else {
            for (int line = 0; line < frame.height; ++line)
                rows.push_back(line);
        }
        indices.assign(width * rows.size(), 0);
        auto rowAt = [&](int line) { return indices.data() + (static_cast<std::size_t>(line) * width); };
        if (frame.wideCodeSize == 0) {
            for (int row : rows)
                if (DGifGetLine(gif, rowAt(row), frame.width) == GIF_ERROR)
                    return false;
            return true;
        }
        // giflib was told a false code size, so its own decoder cannot be used. The blocks are
        // joined first, since a code may span two of them; the first byte of each is its length.
        std::string data;
        int size = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif, &size, &block) == GIF_ERROR)
            return false;
        while (block) {
            data.append(reinterpret_cast<char const*>(block + 1), block[0]);
            if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
                return false;
        }
        std::vector<GifPixelType> stored;
        if (!decodeLZW(data, frame.wideCodeSize, indices.size(), stored))
            return false;
        // The k-th stored row belongs at rows[k], which undoes the interlacing.
        for (std::size_t k = 0; k < rows.size(); ++k)
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(k * width), width, rowAt(rows[k]));
        return true;
    }

    // openGIF fills in the bytes, size and frames before handing the decoder out. After that, only
    // the canvas and `drawn` change, and decode does so while holding the lock.
    class GifDecoder final : public ImageSource::Decoder {
    public:
        std::string bytes;
        int width = 0, height = 0;
        std::vector<Frame> frames;

        std::mutex lock;
        std::optional<AnimationCanvas> canvas;
        // How many images have been handled from the start; with a canvas present, it shows the
        // image at drawn - 1.
        std::size_t drawn = 0;

        ImageFormat format() const override { return ImageFormat::gif; }
        std::size_t count() const override { return frames.size(); }

        ImageProperties properties(std::size_t index) const override
        {
            auto result = sized(width, height);
            auto const& frame = frames[index];
            if (frame.hasControl) {
                double const seconds = frame.control.DelayTime / 100.0;
                result.gifUnclampedDelayTime = seconds;
                // Delays are stored in hundredths of a second. 0 and 1 become 0.1 s, while 2 stays
                // 0.02 s.
                result.gifDelayTime = seconds <= 0.01 ? 0.1 : seconds;
            }
            return result;
        }

        Decoded decode(std::size_t index, std::size_t budget, int) override
        {
            if (!fits(width, height, budget))
                return tooLarge(width, height, budget);
            // A single frame filling the picture is the picture, with no canvas.
            auto const& first = frames.front();
            bool const single = frames.size() == 1 && first.x == 0 && first.y == 0 && first.width == width && first.height == height;
            bool const keepsPrevious = std::any_of(frames.begin(), frames.end(),
                [](Frame const& frame) { return frame.hasControl && frame.control.DisposalMode == DISPOSE_PREVIOUS; });
            if (!single && !AnimationCanvas::fits(width, height, keepsPrevious, budget))
                return tooLarge(width, height, budget);
            std::lock_guard guard(lock);
            // The frame drawn last, asked again (a thumbnail after the image).
            if (canvas && drawn == index + 1)
                return canvas->snapshot();
            // The canvas can only move forward. After frame 3, asking for frame 5 draws just 4 and
            // 5, but asking for frame 2 starts again from an empty canvas. A single picture has no
            // canvas and is decoded anew each time.
            if (single) {
                drawn = 0;
            } else if (!canvas || drawn > index) {
                canvas.emplace(width, height);
                drawn = 0;
            }
            std::optional<Image> picture;
            std::size_t seen = 0;
            std::optional<ImageError> failure;
            Reader reader { bytes };
            bool const complete = walk(reader, [&](GifFileType* gif, Frame const& frame) {
                std::size_t const at = seen++;
                // Even unwanted images must have their data consumed, or the walk would lose its
                // place.
                if (at < drawn || at > index)
                    return skipPixels(gif);
                if (!fits(frame.width, frame.height, budget)) {
                    failure = tooLarge(frame.width, frame.height, budget);
                    return false;
                }
                std::vector<GifPixelType> indices;
                if (!readIndices(gif, frame, indices))
                    return false;
                // An image's own colour table takes precedence over the one shared by the file.
                ColorMapObject const* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
                if (!map || !map->Colors) {
                    failure = unreadable("Unreadable GIF: no colour table");
                    return false;
                }
                // Without a control block this is -1, which no index can equal.
                int const transparent = frame.hasControl ? frame.control.TransparentColor : NO_TRANSPARENT_COLOR;
                // Starts as transparent black, so pixels skipped below, whether transparent or
                // with an index past the colour table, stay clear.
                std::vector<std::uint8_t> rgba(indices.size() * 4, 0);
                for (std::size_t i = 0; i < indices.size(); ++i) {
                    int const colour = indices[i];
                    if (colour == transparent || colour >= map->ColorCount)
                        continue;
                    auto const& c = map->Colors[colour];
                    rgba[i * 4] = c.Red;
                    rgba[(i * 4) + 1] = c.Green;
                    rgba[(i * 4) + 2] = c.Blue;
                    rgba[(i * 4) + 3] = 255;
                }
                int const disposal = frame.hasControl ? frame.control.DisposalMode : DISPOSAL_UNSPECIFIED;
                auto const dispose = disposal == DISPOSE_BACKGROUND ? AnimationCanvas::Dispose::background
                    : disposal == DISPOSE_PREVIOUS                  ? AnimationCanvas::Dispose::previous
                                                                    : AnimationCanvas::Dispose::none;
                if (single)
                    picture = makeImage(width, height, std::move(rgba));
                else
                    canvas->draw(rgba, frame.x, frame.y, frame.width, frame.height, true, dispose);
                // Advanced only once the frame is in place, so a failure leaves `drawn` at or
                // below the wanted index.
                drawn = at + 1;
                return true;
            });
            // The test is on `drawn`, not `complete`: damage after the wanted frame does not
            // matter. On failure the canvas is dropped, which makes the next call begin again from
            // the first frame.
            if (drawn <= index) {
                canvas.reset();
                if (failure)
                    return *failure;
                if (reader.refusal)
                    return unreadable(*reader.refusal);
                return unreadable(complete ? "Unreadable GIF: missing frame" : "Unreadable GIF: broken frame data");
            }
            if (picture)
                return std::move(*picture);
            // A single frame is handed over, not kept.
            if (frames.size() == 1) {
                auto image = canvas->take();
                canvas.reset();
                return image;
            }
            return canvas->snapshot();
        }
    };

}

// Returns null and sets `error` when no image with an area could be read.
std::shared_ptr<ImageSource::Decoder> imagedecoding::openGIF(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<GifDecoder>();
    decoder->bytes = std::move(bytes);
    // The view is taken after the string has moved into the decoder, so it points at the bytes
    // that stay.
    Reader reader { decoder->bytes };
    int width = 0, height = 0;
    std::vector<Frame> frames;
    // A file cut short keeps the frames that arrived whole.
    walk(
        reader,
        [&](GifFileType* gif, Frame const& frame) {
            if (!skipPixels(gif))
                return false;
            if (frame.width > 0 && frame.height > 0)
                frames.push_back(frame);
            return true;
        },
        &width, &height);
    if (frames.empty()) {
        error = unreadable(reader.refusal.value_or("Unreadable GIF: no image"));
        return nullptr;
    }
    // With no usable screen size, the picture reaches to the first frame's right and bottom edges:
    // an offset of 10 and a width of 50 give 60.
    if (width <= 0 || height <= 0) {
        width = frames.front().x + frames.front().width;
        height = frames.front().y + frames.front().height;
    }
    decoder->width = width;
    decoder->height = height;
    decoder->frames = std::move(frames);
    return decoder;
}

}
