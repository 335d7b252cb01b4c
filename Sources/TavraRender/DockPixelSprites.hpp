#pragma once

#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tavras {

// The little pixel sprites of the meadow topper, one letter a pixel, row 0
// on top; letters outside the palette (and ".") are clear.
namespace DockPixelSprites {

using Rows = std::vector<std::string>;

std::map<char, RGBAColor> const& palette();

// Daisy, red, blue, yellow and pink flowers, 5 × 8.
std::array<Rows, 5> const& flowers();
Rows const& toadstool();
Rows const& butterflyOpen();
Rows const& butterflyClosed();

// As wide as the longest row, as tall as the rows.
PixelCanvas canvas(Rows const& rows);
// The sway of a flower: upright, head leaning left, upright, leaning right.
std::array<Rows, 4> swaying(Rows const& rows);

}

}
