#pragma once

#include "Platform/GraphicsColor.hpp"
#include "Platform/Image.hpp"

#include <array>

// The small one-colour brand mark, as the menu bar shows it.
namespace tavras::BrandMark {

inline constexpr double pointSize = 18.0;
inline constexpr std::array<int, 3> scales { 1, 2, 3 };

// The mark at 18 × scale pixels, carrying that scale; null when no bitmap
// can be made.
platform::ImageHandle bitmap(int scale, platform::GraphicsColor color);

}
