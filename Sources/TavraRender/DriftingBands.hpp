#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Image.hpp"
#include "Platform/Layers/Layer.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tavras {

// Fog and clouds: two wide bands of a soft seeded picture that repeats across
// the view's width and slides sideways forever.
namespace DriftingBands {

    // The scale pictures are drawn at never exceeds this, to bound their size.
    inline constexpr double largestScale = 1.5;

    // `backingScale` is the window's, 1 without a window.
    std::shared_ptr<platform::Layer> makeFog(platform::Size view, double backingScale);
    std::shared_ptr<platform::Layer> makeClouds(platform::Size view, double backingScale);

    enum class Picture { fog, cloud };
    // Drawn once per picture, size, seed and scale, then taken from a process-wide cache.
    platform::ImageHandle image(Picture picture, platform::Size band, std::uint64_t seed, double scale);
    std::string cacheKey(Picture picture, platform::Size band, std::uint64_t seed, double scale);
    // Two band widths wide, repeating exactly every band width.
    platform::ImageHandle drawFogImage(platform::Size band, std::uint64_t seed, double scale);
    platform::ImageHandle drawCloudImage(platform::Size band, std::uint64_t seed, double scale);

}

}
