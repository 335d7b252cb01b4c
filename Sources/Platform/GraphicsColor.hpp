#pragma once

namespace tavras::platform {

// A colour as the drawing side takes it: sRGB components 0...1, straight alpha.
struct GraphicsColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(GraphicsColor const&) const = default;
};

}
