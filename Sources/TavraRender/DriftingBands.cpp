/*
 * Builds fog and clouds from two picture bands each, every band sliding sideways by exactly one
 * view width and then starting over. The pictures are two widths wide and repeat after one, so the
 * jump back shows the same picture. make() lays out and animates the bands; image() supplies their
 * pictures, drawn from a seed on a miss and kept in a map behind a mutex.
 */
#include "TavraRender/DriftingBands.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraRender/ParticleArtDrawing.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace tavras {

namespace {

    using platform::GradientStop;
    using particleart::gray;
    using platform::Size;

    // Both factors are shares of the view's height: in a view 1000 high the first fog band is 200
    // high and centred at 80. Without an opacity the layer keeps its default.
    struct Band {
        double heightFactor;
        double centreFactor;
        double driftSeconds;
        std::optional<float> opacity;
        std::uint64_t seed;
        // Fog band 2 drifts the other way.
        bool rightwards;
    };

    constexpr std::array<Band, 2> fogBands { { { 0.2, 0.08, 180, std::nullopt, 1, false }, { 0.16, 0.2, 260, std::nullopt, 2, true } } };
    constexpr std::array<Band, 2> cloudBands { { { 0.22, 0.9, 420, 0.7F, 11, false }, { 0.28, 0.78, 300, 0.85F, 12, false } } };

    std::mutex& cacheLock()
    {
        static std::mutex lock;
        return lock;
    }

    // Touch this map only while holding cacheLock().
    std::map<std::string, platform::ImageHandle>& cache()
    {
        static std::map<std::string, platform::ImageHandle> images;
        return images;
    }

    std::shared_ptr<platform::Layer> make(DriftingBands::Picture picture, std::array<Band, 2> const& bands, Size view, double backingScale)
    {
        auto container = platform::Layer::make();
        container->setActions({ "opacity", "hidden" });
        double const scale = std::min(backingScale, DriftingBands::largestScale);
        double const w = view.width;
        for (auto const& row : bands) {
            double const height = row.heightFactor * view.height;
            auto image = DriftingBands::image(picture, { w, height }, row.seed, scale);
            // A picture that could not be drawn costs only its own band; the other one still
            // shows.
            if (!image)
                continue;
            auto band = platform::Layer::make();
            band->setActions({ "position", "bounds" });
            band->setContents(image);
            if (row.opacity)
                band->setOpacity(*row.opacity);
            band->setBounds({ 0, 0, 2 * w, height });
            band->setPosition({ w, row.centreFactor * view.height });

            platform::BasicAnimation drift("position.x");
            // With w at 800 the band covers 0 to 1600 at position 800 and −800 to 800 at position
            // 0. Both ends cover the view and show the same half picture, so the restart can't be
            // seen.
            drift.fromValue = row.rightwards ? 0.0 : w;
            drift.toValue = row.rightwards ? w : 0.0;
            drift.duration = row.driftSeconds;
            drift.repeatCount = std::numeric_limits<double>::infinity();
            limitFrameRateMoving(drift, w, row.driftSeconds, 1, { 10, 30 });
            band->add(drift, "drift");
            container->addSublayer(band);
        }
        return container;
    }

    // A soft ellipse, drawn at x − width, x, x + width and x + 2 width so the
    // picture repeats every width with no seam.
    void blob(platform::DrawingContext& context, std::vector<GradientStop> const& stops, double width, platform::Point centre, double rx, double ry)
    {
        // A blob centred at 700 in a width of 800 with rx 160 spills over to 860; the copy at −100
        // brings the same 60 points in at the left edge. Four copies are enough as long as the
        // blob itself stays between −width and 2 width.
        for (int copy = -1; copy <= 2; ++copy) {
            context.save();
            // Move first, then scale: the other way round the centre would be stretched as well.
            // The gradient is a unit circle that the scale turns into the ellipse.
            context.translate(centre.x + (copy * width), centre.y);
            context.scale(rx, ry);
            context.drawRadialGradient(stops, { 0, 0 }, 0, { 0, 0 }, 1);
            context.restore();
        }
    }

    std::optional<platform::DrawingContext> bandContext(Size band, double scale)
    {
        // Rounded up and at least 1 pixel, so an empty band still asks for a valid bitmap. A band
        // of 800 by 200 at scale 1.5 gets 2400 by 300 pixels, and the scale set below lets callers
        // draw in points.
        int const width = std::max(1, static_cast<int>(std::ceil(2 * band.width * scale)));
        int const height = std::max(1, static_cast<int>(std::ceil(band.height * scale)));
        auto context = platform::DrawingContext::bitmap(width, height);
        if (context)
            context->scale(scale, scale);
        return context;
    }

}

std::shared_ptr<platform::Layer> DriftingBands::makeFog(Size view, double backingScale)
{
    return make(Picture::fog, fogBands, view, backingScale);
}

std::shared_ptr<platform::Layer> DriftingBands::makeClouds(Size view, double backingScale)
{
    return make(Picture::cloud, cloudBands, view, backingScale);
}

std::string DriftingBands::cacheKey(Picture picture, Size band, std::uint64_t seed, double scale)
{
    // make() passes the capped scale, so windows with backing scales of 2 and 3 share one entry.
    return std::string(picture == Picture::fog ? "fogImage" : "cloudImage") + " " + platform::swiftDescription(band.width) + "x"
        + platform::swiftDescription(band.height) + " " + std::to_string(seed) + " " + platform::swiftDescription(scale);
}

platform::ImageHandle DriftingBands::image(Picture picture, Size band, std::uint64_t seed, double scale)
{
    std::string const key = cacheKey(picture, band, seed, scale);
    {
        std::lock_guard guard(cacheLock());
        if (auto found = cache().find(key); found != cache().end())
            return found->second;
    }
    // Drawn without the lock, so a slow picture does not hold up other lookups. Two threads may
    // then draw the same key; emplace keeps the first, and the same seed gives both the same
    // blobs. A failed drawing is not stored, so the next call tries again.
    auto drawn = picture == Picture::fog ? drawFogImage(band, seed, scale) : drawCloudImage(band, seed, scale);
    if (drawn) {
        std::lock_guard guard(cacheLock());
        cache().emplace(key, drawn);
    }
    return drawn;
}

platform::ImageHandle DriftingBands::drawFogImage(Size band, std::uint64_t seed, double scale)
{
    auto context = bandContext(band, scale);
    if (!context)
        return nullptr;
    // The order of the draws is part of the picture: one more random call shifts every value after
    // it.
    SeededRandom random(seed * 7919);
    std::vector<GradientStop> const stops { { 0, gray(1, 0.55) }, { 1, gray(1, 0) } };
    for (int i = 0; i < 14; ++i) {
        double const x = random.doubleIn(0, band.width);
        double const y = random.doubleIn(0.35, 0.65) * band.height;
        double const rx = random.doubleIn(0.08, 0.2) * band.width;
        double const ry = random.doubleIn(0.25, 0.45) * band.height;
        blob(*context, stops, band.width, { x, y }, rx, ry);
    }
    return context->makeImage(scale);
}

platform::ImageHandle DriftingBands::drawCloudImage(Size band, std::uint64_t seed, double scale)
{
    auto context = bandContext(band, scale);
    if (!context)
        return nullptr;
    SeededRandom random(seed * 104729);
    std::vector<GradientStop> const stops { { 0, gray(1, 0.62) }, { 0.5, gray(0.98, 0.38) }, { 1, gray(0.96, 0) } };
    double const h = band.height;
    // Below a width of 1680 there are 3 clouds, at 1680 there are 4. The third of those four then
    // has its centre between 924 and 1176.
    int const clouds = std::max(3, static_cast<int>(band.width / 420));
    for (int i = 0; i < clouds; ++i) {
        // Each cloud keeps to its own share of the width.
        double const x = (random.doubleIn(0.2, 0.8) + i) * band.width / clouds;
        double const y = random.doubleIn(0.32, 0.4) * h;
        double const spread = random.doubleIn(1.2, 2.0) * h;
        blob(*context, stops, band.width, { x, y }, 0.55 * spread, 0.13 * h);
        for (int puff = 0; puff < 12; ++puff) {
            double const v = random.doubleIn(-0.42, 0.42);
            // 1 in the middle of the cloud, about 0.41 at its ends. The size factor below thus
            // falls from 1.3 to about 0.95.
            double const b = 1 - (1.4 * std::abs(v));
            double const d = (0.7 + (0.6 * b)) * h * random.doubleIn(0.1, 0.16);
            // Raises the puff by less than its own radius, which keeps it overlapping the flat
            // base.
            double const lift = random.doubleIn(0.3, 0.9);
            // Puffs near the middle are bigger and higher: a flat-bottomed heap.
            blob(*context, stops, band.width, { x + (v * spread), y + (0.06 * h * b) + (d * lift) }, 1.15 * d, d);
        }
    }
    return context->makeImage(scale);
}

}
