#pragma once

#include "Platform/Layers/EmitterCell.hpp"
#include "TavraRender/Sprite.hpp"

namespace tavras {

// A cell shows a particle picture at its size in points on any display.
void show(platform::EmitterCell& cell, Sprite const& sprite);
// The same for pixel pictures, which stay crisp when scaled.
void showPixels(platform::EmitterCell& cell, Sprite const& sprite);
// A new cell that shows the sprite.
platform::EmitterCell cellShowing(Sprite const& sprite);

}
