#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Image.hpp"
#include "Platform/ImageSet.hpp"
#include "Platform/Path.hpp"

#include <array>
#include <filesystem>
#include <string>

// The product's own app icon, drawn in code at any size: a rounded-square
// plate with a shadow, a gradient face and a rim, carrying the brand letter.
// Drawings are null when no bitmap can be made.
namespace tavras::BrandIconArt {

inline constexpr double canvas = 1024.0;

struct IconsetEntry {
    std::string name;
    int pixels = 0;

    bool operator==(IconsetEntry const&) const = default;
};

// Two files per base size: N×N and its @2x at 2N.
std::array<IconsetEntry, 10> const& iconsetSizes();

platform::ImageHandle image(int pixels, bool dark);
// The letter alone, filling the square.
platform::ImageHandle mark(int pixels, bool dark);
// The letter where it sits on the plate, without plate, shadow or rim.
platform::ImageHandle plateLayer(int pixels, bool dark);
// A superellipse of exponent 5 inscribed in the rectangle.
platform::Path squircle(platform::Rect rect);

// 512 × 512 points with one picture per icon-set entry; a size that cannot
// be drawn is left out.
platform::ImageSet appImage(bool dark);
// The same with the development band on every picture.
platform::ImageSet devAppImage(bool dark);
// A copy, width × width, with an orange band across the lower part, and
// "DEV" on it from 32 pixels up.
platform::ImageHandle withDevBand(platform::Image const& image);

// Writes the ten icon-set files into the folder, creating it. Throws
// BrandIconError, or the file system's error for the folder; files written
// before a failure stay.
void writeIconset(std::filesystem::path const& folder, bool dark);
// Writes the picture as a PNG file, atomically. Throws BrandIconError.
void writePNG(platform::Image const& image, std::filesystem::path const& file);

}
