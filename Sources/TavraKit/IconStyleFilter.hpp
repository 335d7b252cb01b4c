#pragma once

#include "TavraKit/IconStyle.hpp"

#include <cstdint>
#include <span>

namespace tavras::IconStyleFilter {

// Both work on premultiplied RGBA bytes in place, without knowing the
// bitmap's size; a tail shorter than a pixel is left as it is.
void applyColour(IconStyle const& style, std::span<std::uint8_t> bytes);
void applyTransparency(IconStyle const& style, std::span<std::uint8_t> bytes);

}
