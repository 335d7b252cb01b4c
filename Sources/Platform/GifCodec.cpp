#include "Platform/ImageDecoding.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    struct Reader {
        std::string_view bytes;
        std::size_t at = 0;
    };

    int readGIF(GifFileType* gif, GifByteType* out, int length)
    {
        auto* reader = static_cast<Reader*>(gif->UserData);
        if (length <= 0)
            return 0;
        std::size_t const n = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->at);
        std::memcpy(out, reader->bytes.data() + reader->at, n);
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
        if (width)
            *width = gif->SWidth;
        if (height)
            *height = gif->SHeight;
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
                if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4) {
                    pending.hasControl = DGifExtensionToGCB(extension[0], extension + 1, &pending.control) == GIF_OK;
                }
                while (extension)
                    if (DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR)
                        return false;
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                    return false;
                auto const& desc = gif->Image;
                Frame frame = pending;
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

    class GifDecoder final : public ImageSource::Decoder {
    public:
        std::string bytes;
        int width = 0, height = 0;
        std::vector<Frame> frames;

        std::mutex lock;
        std::optional<AnimationCanvas> canvas;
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
                result.gifDelayTime = seconds <= 0.01 ? 0.1 : seconds;
            }
            return result;
        }

        ImageResult decode(std::size_t index, std::size_t budget, int) override
        {
            if (!fits(width, height, budget))
                return tooLarge(width, height, budget);
            std::lock_guard guard(lock);
            if (!canvas || drawn > index) {
                canvas.emplace(width, height);
                drawn = 0;
            }
            std::size_t seen = 0;
            std::optional<ImageError> failure;
            Reader reader { bytes };
            bool const complete = walk(reader, [&](GifFileType* gif, Frame const& frame) {
                std::size_t const at = seen++;
                if (at < drawn || at > index)
                    return skipPixels(gif);
                if (!fits(frame.width, frame.height, budget)) {
                    failure = tooLarge(frame.width, frame.height, budget);
                    return false;
                }
                std::vector<GifPixelType> indices(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
                auto rowAt = [&](int line) { return indices.data() + (static_cast<std::size_t>(line) * frame.width); };
                if (gif->Image.Interlace) {
                    int const starts[] = { 0, 4, 2, 1 }, steps[] = { 8, 8, 4, 2 };
                    for (int pass = 0; pass < 4; ++pass)
                        for (int line = starts[pass]; line < frame.height; line += steps[pass])
                            if (DGifGetLine(gif, rowAt(line), frame.width) == GIF_ERROR)
                                return false;
                } else {
                    for (int line = 0; line < frame.height; ++line)
                        if (DGifGetLine(gif, rowAt(line), frame.width) == GIF_ERROR)
                            return false;
                }
                ColorMapObject const* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
                if (!map || !map->Colors) {
                    failure = unreadable("Unreadable GIF: no colour table");
                    return false;
                }
                int const transparent = frame.hasControl ? frame.control.TransparentColor : NO_TRANSPARENT_COLOR;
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
                canvas->draw(rgba, frame.x, frame.y, frame.width, frame.height, true, dispose);
                drawn = at + 1;
                return true;
            });
            if (drawn <= index) {
                canvas.reset();
                if (failure)
                    return *failure;
                return unreadable(complete ? "Unreadable GIF: missing frame" : "Unreadable GIF: broken frame data");
            }
            return canvas->snapshot();
        }
    };

}

std::shared_ptr<ImageSource::Decoder> imagedecoding::openGIF(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<GifDecoder>();
    decoder->bytes = std::move(bytes);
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
        error = unreadable("Unreadable GIF: no image");
        return nullptr;
    }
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
