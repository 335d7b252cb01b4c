#include "Platform/HeifItems.hpp"
#include "Platform/ImageDecoding.hpp"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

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

    // Each image a derived one is made of is decoded on its own, and
    // setting that up costs about what decoding this many pixels does: an
    // image counts as at least this many.
    constexpr std::uint64_t partPixelsAtLeast = 256 * 256;

    // What decoding an image takes, from what the file says before decoding.
    struct Demand {
        // The picture's size: the canvas of a grid or an overlay.
        std::uint64_t width = 0, height = 0;
        // The pixels decoded to make it, each part counted at least at the least.
        std::uint64_t decodedPixels = 0;
        // The longest side of the picture and of any part.
        std::uint64_t longestSide = 0;
    };

    // A part's demand depends only on which item it is and how deep it lies:
    // a grid may name the same tile thousands of times, at every level.
    using KnownDemands = std::map<std::pair<std::uint32_t, int>, Demand>;

    std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) { return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b; }

    Demand demandOf(HeifItems const& items, std::uint32_t id, std::uint64_t handleWidth, std::uint64_t handleHeight, int depth, KnownDemands& known)
    {
        Demand demand { handleWidth, handleHeight, handleWidth * handleHeight, std::max(handleWidth, handleHeight) };
        auto const* item = items.find(id);
        if (!item)
            return demand;
        // A part has no handle: its stored size is what the file says.
        if (demand.decodedPixels == 0 && item->width > 0 && item->height > 0)
            demand = { item->width, item->height, std::uint64_t { item->width } * item->height, std::max(item->width, item->height) };
        if (item->parts.empty())
            return demand;
        if (item->canvasWidth > 0 && item->canvasHeight > 0) {
            demand.width = item->canvasWidth;
            demand.height = item->canvasHeight;
        }
        demand.longestSide = std::max(demand.width, demand.height);
        demand.decodedPixels = 0;
        for (auto part : item->parts) {
            // A part made of parts in turn, deeper than any real file goes, counts as the least.
            Demand made;
            if (depth < 4) {
                auto const key = std::pair(part, depth + 1);
                auto found = known.find(key);
                if (found == known.end())
                    found = known.emplace(key, demandOf(items, part, 0, 0, depth + 1, known)).first;
                made = found->second;
            }
            if (item->type == "iden") {
                demand.width = made.width;
                demand.height = made.height;
            }
            demand.decodedPixels = saturatingSum(demand.decodedPixels, std::max(made.decodedPixels, partPixelsAtLeast));
            demand.longestSide = std::max({ demand.longestSide, made.longestSide, made.width, made.height });
        }
        return demand;
    }

    class HeifDecoder final : public ImageSource::Decoder {
    public:
        std::string bytes;
        std::unique_ptr<heif_context, ContextDeleter> context;
        std::optional<HeifItems> items;
        // The primary image first, then the other top-level images.
        std::vector<heif_item_id> ids;
        std::vector<ImageProperties> sizes;

        ImageFormat format() const override { return ImageFormat::heic; }
        std::size_t count() const override { return ids.size(); }
        ImageProperties properties(std::size_t index) const override { return sizes[index]; }

        Decoded decode(std::size_t index, std::size_t budget, int) override
        {
            auto const& size = sizes[index];
            heif_image_handle* rawHandle = nullptr;
            if (heif_context_get_image_handle(context.get(), ids[index], &rawHandle).code != heif_error_Ok)
                return unreadable("Unreadable HEIC: no image");
            std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
            KnownDemands known;
            auto const demand = items ? demandOf(*items, ids[index], static_cast<std::uint64_t>(size.pixelWidth), static_cast<std::uint64_t>(size.pixelHeight), 0, known)
                                      : Demand { static_cast<std::uint64_t>(size.pixelWidth), static_cast<std::uint64_t>(size.pixelHeight) };
            // libheif holds the whole picture too (its RGBA, from planes of
            // no more than that) while ours is made; deeper samples double it.
            unsigned const libheifBytes = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8 ? 8 : 4;
            auto const pixels = static_cast<unsigned __int128>(demand.width) * demand.height;
            if (demand.width == 0 || demand.height == 0 || pixels * (4 + libheifBytes) > budget || static_cast<unsigned __int128>(demand.decodedPixels) * 4 > budget)
                return tooLarge(static_cast<std::int64_t>(demand.width), static_cast<std::int64_t>(demand.height), budget);
            // libheif refuses any canvas or coded picture larger than the
            // ones counted here (a coded picture may be a coding block, up to
            // 64 pixels, larger than the picture it holds).
            heif_context_set_maximum_image_size_limit(context.get(), static_cast<int>(std::min<std::uint64_t>(demand.longestSide + 65, std::numeric_limits<int>::max())));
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
            std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
            for (int y = 0; y < height; ++y)
                std::memcpy(out.data() + (static_cast<std::size_t>(y) * width * 4), plane + (static_cast<std::ptrdiff_t>(y) * stride), static_cast<std::size_t>(width) * 4);
            image.reset();
            premultiply(out);
            return makeImage(width, height, std::move(out));
        }
    };

}

std::shared_ptr<ImageSource::Decoder> imagedecoding::openHEIC(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<HeifDecoder>();
    decoder->bytes = std::move(bytes);
    // libheif takes longer to read a file the more items it holds, and more
    // than the default budget can ever decode (each counted as its least)
    // are refused before it reads them.
    decoder->items = HeifItems::read(decoder->bytes);
    if (decoder->items && decoder->items->items.size() * partPixelsAtLeast * 4 > defaultDecodeBudget) {
        error = { ImageError::Kind::tooLarge,
            "A picture of " + std::to_string(decoder->items->items.size()) + " images does not fit in " + std::to_string(defaultDecodeBudget) + " bytes" };
        return nullptr;
    }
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
