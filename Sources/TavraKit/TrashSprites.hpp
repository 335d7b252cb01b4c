#pragma once

#include "TavraKit/PixelSprite.hpp"

namespace tavras::TrashSprites {

// The pixel-art can: frames "empty" and "full" (the lid lifted by paper).
PixelSprite const& pixelBin();

}
