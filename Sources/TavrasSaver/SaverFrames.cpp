/*
 * Decodes a picture file into frames with their durations and plays them on a layer as a stepped,
 * endless animation. decode settles one size for the whole file through targetSize, then makes,
 * crops and stores each frame together with its duration, so both lists keep the same length. show
 * needs at least one frame, which decode ensures by returning null instead of an empty object.
 */
#include "TavrasSaver/SaverFrames.hpp"

#include "Platform/ImageSource.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "TavraRender/CroppedImage.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tavras {

namespace {

// A crop that misses the whole picture by no more than a slip counts as none.
std::optional<CropRect> effectiveCrop(std::optional<CropRect> const& crop)
{
    if (!crop || crop->isFull())
        return std::nullopt;
    return crop->clamped();
}

}

int SaverFrames::targetSize(int maxPixelSize, std::optional<CropRect> const& crop, int frameCount, int pixelWidth, int pixelHeight)
{
    auto const c = effectiveCrop(crop);
    // The crop alone has to fill the screen, so the whole picture is decoded larger: a crop 0.5
    // wide and 0.25 high gives 1 / 0.25 = 4, and 1000 pixels become 4000.
    double const zoomUp = c ? 1 / std::min(c->width, c->height) : 1;
    auto atLeastSmallest = [](double size) {
        double const cut = std::trunc(size);
        // Sizes below 17 become 16, and large ones stop at the int maximum before the cast, which
        // could not hold them.
        return cut < smallestSize + 1 ? smallestSize : static_cast<int>(std::min(cut, double(std::numeric_limits<int>::max())));
    };
    int target = atLeastSmallest(maxPixelSize * zoomUp);
    if (pixelWidth > 0 && pixelHeight > 0) {
        double const largest = std::max(pixelWidth, pixelHeight);
        // Never above the stored longer side, even if that is below the smallest size: an 8 by 8
        // picture gives 8.
        target = static_cast<int>(std::min<double>(target, largest));
        double const share = c ? c->width * c->height : 1;
        double const ratio = target / largest;
        double const bytes = double(frameCount) * pixelWidth * pixelHeight * share * ratio * ratio * 4;
        // Memory grows with the square of the size, hence the root: 240 uncropped frames of 1920
        // by 1080 need about 1.99 billion bytes, 19.8 times the budget, so 1920 drops to 431.
        if (bytes > memoryBudget)
            target = atLeastSmallest(std::sqrt(memoryBudget / bytes) * target);
    }
    return target;
}

std::shared_ptr<SaverFrames const> SaverFrames::decode(std::filesystem::path const& url, int maxPixelSize, std::optional<CropRect> crop, int frameLimit)
{
    auto opened = platform::ImageSource::fromFile(url);
    auto const* source = std::get_if<platform::ImageSource>(&opened);
    if (!source)
        return nullptr;
    // A limit of zero or less still asks for one frame; the file's own count can only lower the
    // number.
    int const n = static_cast<int>(std::min<std::size_t>(source->count(), static_cast<std::size_t>(std::min(std::max(1, frameLimit), maxFrames))));
    if (n <= 0)
        return nullptr;
    auto const c = effectiveCrop(crop);
    auto const first = source->properties(0);
    // Unknown dimensions go in as 0, and targetSize then leaves out the stored-size cap and the
    // budget.
    int const target = targetSize(maxPixelSize, crop, n, first ? first->pixelWidth : 0, first ? first->pixelHeight : 0);

    auto frames = std::make_shared<SaverFrames>();
    for (int i = 0; i < n; ++i) {
        auto thumbnail = source->thumbnail(static_cast<std::size_t>(i), target);
        auto const* picture = std::get_if<platform::ImageHandle>(&thumbnail);
        if (!picture || !*picture)
            continue;
        platform::ImageHandle frame = *picture;
        if (c) {
            // The crop is in shares of the picture, so it is scaled to the thumbnail's own pixels.
            // If the cut fails, the uncropped frame is kept.
            double const w = frame->width, h = frame->height;
            if (auto cut = croppedCopy(*frame, { w * c->x, h * c->y, w * c->width, h * c->height }))
                frame = std::move(cut);
        }
        frames->frames.push_back(std::move(frame));
        frames->durations.push_back(frameDuration(*source, static_cast<std::size_t>(i)));
    }
    if (frames->frames.empty())
        return nullptr;
    return frames;
}

double SaverFrames::frameDuration(platform::ImageSource const& source, std::size_t index)
{
    auto const properties = source.properties(index);
    if (!properties)
        return defaultFrameTime;
    std::optional<double> found = properties->gifUnclampedDelayTime;
    if (!found)
        found = properties->gifDelayTime;
    if (!found)
        found = properties->apngUnclampedDelayTime;
    if (!found)
        return defaultFrameTime;
    // Delays under 0.02 seconds count as the default: 0.01 becomes 0.1, while 0.02 stays.
    return *found < 0.02 ? defaultFrameTime : *found;
}

void SaverFrames::show(platform::Layer& layer) const
{
    platform::Transaction::Scope transaction;
    // Removed first, so that an earlier animation does not go on over a picture with a single
    // frame.
    layer.removeAnimation("frames");
    layer.setContents(frames.front());
    double const total = std::accumulate(durations.begin(), durations.end(), 0.0);
    if (frames.size() <= 1 || total <= 0)
        return;
    platform::KeyframeAnimation animation("contents");
    double before = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        animation.values.emplace_back(frames[i]);
        // Each key time is the share of the total at which its frame starts: durations 0.1 and 0.3
        // give 0 and 0.25.
        animation.keyTimes.push_back(before / total);
        before += durations[i];
    }
    animation.calculationMode = platform::CalculationMode::discrete;
    animation.duration = total;
    animation.repeatCount = std::numeric_limits<double>::infinity();
    double shortest = std::numeric_limits<double>::infinity();
    for (double d : durations)
        if (d > 0)
            shortest = std::min(shortest, d);
    // A shortest frame of 0.04 seconds passes on 25 changes a second.
    if (std::isfinite(shortest))
        limitFrameRateFlipping(animation, 1 / shortest, { 10, 60 });
    layer.add(animation, "frames");
}

}
