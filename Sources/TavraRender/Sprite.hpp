#pragma once

#include "Platform/Image.hpp"

namespace tavras {

// A particle picture with the number of its pixels per point; a cell that
// shows it uses the scale as its contents scale. No image when it could not
// be drawn.
struct Sprite {
    platform::ImageHandle image;
    double scale = 1;

    bool operator==(Sprite const&) const = default;
};

}
