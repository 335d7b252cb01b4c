#pragma once

#include "TavraKit/PixelArtScene.hpp"
#include "TavraKit/SkyElements.hpp"

#include <cstdint>
#include <vector>

// Turns a validated scene into a backdrop and seeded placements for a canvas
// size. Pure: the same scene and size give the same result everywhere.
namespace tavras::SkyComposer {

SkyComposition compose(PixelArtScene const&, std::int64_t width, std::int64_t height);

// A float as a pixel coordinate: non-finite gives 0, otherwise clamped to
// ±1,000,000 and rounded half away from zero.
std::int64_t pixel(double value);

// The quantised sky colour at t (0 top, 1 bottom).
RGBAColor gradientColor(PixelArtScene::Sky const&, double t);

std::vector<PixelOverlay> auroraBands(PixelArtScene::Aurora const&, std::int64_t width, std::int64_t height);
std::vector<PixelOverlay> lightRayOverlays(PixelArtScene::LightRays const&, std::int64_t width, std::int64_t height);
std::vector<ShimmerPlacement> shimmerPlacements(PixelArtScene::Water const&, std::int64_t width, std::int64_t height);
std::vector<DrifterPlacement> drifterPlacements(PixelArtScene::Drifters const&, std::int64_t index, std::int64_t width, std::int64_t height);

}
