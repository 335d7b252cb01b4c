#pragma once

#include "Platform/Image.hpp"
#include "Platform/Path.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <array>
#include <memory>

namespace tavras {

namespace platform {
class Layer;
}

// Leaves and petals shared by the Dock's decorations. A leaf of length L
// lies along +x with its stem at the origin and its tip near x = L; +y is
// its upper half.
namespace DockLeafArt {

enum class Kind { oval, maple, petal };
inline constexpr std::array allKinds { Kind::oval, Kind::maple, Kind::petal };

inline constexpr std::array<RGBAColor, 6> autumn { {
    { 0xC4, 0x2C, 0x26, 255 },
    { 0xE2, 0x5C, 0x22, 255 },
    { 0xF2, 0x8E, 0x24, 255 },
    { 0xEE, 0xB8, 0x32, 255 },
    { 0xD6, 0x78, 0x2C, 255 },
    { 0xA0, 0x46, 0x28, 255 },
} };

platform::Path outline(Kind kind, double length);
// A plain layer of zero size drawing the leaf about its origin.
std::shared_ptr<platform::Layer> leaf(Kind kind, double length, RGBAColor color);

}

namespace DockArtPieces {

// The picture magnified without smoothing, `unit` points a picture pixel;
// empty bounds without a picture.
std::shared_ptr<platform::Layer> pixelLayer(platform::ImageHandle const& image, double unit);

}

}
