#include "Platform/ImageDecoding.hpp"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    struct ContextDeleter {
        void operator()(heif_context* context) const { heif_context_free(context); }
    };
    struct HandleDeleter {
        void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
    };
    struct ImageDeleter {
        void operator()(heif_image* image) const { heif_image_release(image); }
    };
    struct OptionsDeleter {
        void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
    };

    class HeifDecoder final : public ImageSource::Decoder {
    public:
        std::string bytes;
        std::unique_ptr<heif_context, ContextDeleter> context;
        // The primary image first, then the other top-level images.
        std::vector<heif_item_id> ids;
        std::vector<ImageProperties> sizes;

        ImageFormat format() const override { return ImageFormat::heic; }
        std::size_t count() const override { return ids.size(); }
        ImageProperties properties(std::size_t index) const override { return sizes[index]; }

        ImageResult decode(std::size_t index, std::size_t budget, int) override
        {
            auto const& size = sizes[index];
            if (!fits(size.pixelWidth, size.pixelHeight, budget))
                return tooLarge(size.pixelWidth, size.pixelHeight, budget);
            heif_image_handle* rawHandle = nullptr;
            if (heif_context_get_image_handle(context.get(), ids[index], &rawHandle).code != heif_error_Ok)
                return unreadable("Unreadable HEIC: no image");
            std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
            std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
            heif_image* rawImage = nullptr;
            auto const status = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
            std::unique_ptr<heif_image, ImageDeleter> image(rawImage);
            if (status.code != heif_error_Ok || !image)
                return unreadable(std::string("Unreadable HEIC: ") + (status.message ? status.message : "decoding failed"));
            int const width = heif_image_get_width(image.get(), heif_channel_interleaved);
            int const height = heif_image_get_height(image.get(), heif_channel_interleaved);
            if (!fits(width, height, budget))
                return tooLarge(width, height, budget);
            int stride = 0;
            auto const* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
            if (!plane || stride < width * 4)
                return unreadable("Unreadable HEIC: no pixels");
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
            for (int y = 0; y < height; ++y)
                std::memcpy(pixels.data() + (static_cast<std::size_t>(y) * width * 4), plane + (static_cast<std::ptrdiff_t>(y) * stride), static_cast<std::size_t>(width) * 4);
            premultiply(pixels);
            return makeImage(width, height, std::move(pixels));
        }
    };

}

std::shared_ptr<ImageSource::Decoder> imagedecoding::openHEIC(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<HeifDecoder>();
    decoder->bytes = std::move(bytes);
    decoder->context.reset(heif_context_alloc());
    if (!decoder->context) {
        error = unreadable("Unreadable HEIC");
        return nullptr;
    }
    auto const status = heif_context_read_from_memory_without_copy(decoder->context.get(), decoder->bytes.data(), decoder->bytes.size(), nullptr);
    if (status.code != heif_error_Ok) {
        error = unreadable(std::string("Unreadable HEIC: ") + (status.message ? status.message : "broken file"));
        return nullptr;
    }
    int const count = heif_context_get_number_of_top_level_images(decoder->context.get());
    std::vector<heif_item_id> all(static_cast<std::size_t>(std::max(0, count)));
    if (count > 0)
        heif_context_get_list_of_top_level_image_IDs(decoder->context.get(), all.data(), count);
    heif_item_id primary = 0;
    if (heif_context_get_primary_image_ID(decoder->context.get(), &primary).code == heif_error_Ok) {
        std::erase(all, primary);
        all.insert(all.begin(), primary);
    }
    for (auto id : all) {
        heif_image_handle* rawHandle = nullptr;
        if (heif_context_get_image_handle(decoder->context.get(), id, &rawHandle).code != heif_error_Ok)
            continue;
        std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
        int const width = heif_image_handle_get_width(handle.get()), height = heif_image_handle_get_height(handle.get());
        if (width <= 0 || height <= 0)
            continue;
        decoder->ids.push_back(id);
        // The container's rotation and mirroring are applied while decoding.
        decoder->sizes.push_back(sized(width, height));
    }
    if (decoder->ids.empty()) {
        error = unreadable("Unreadable HEIC: no image");
        return nullptr;
    }
    return decoder;
}

}
