#pragma once

#include "Platform/GraphicsColor.hpp"
#include "TavraKit/RGBAColor.hpp"

namespace tavras {

// Each channel divided by 255 as a double.
inline platform::GraphicsColor cgColor(RGBAColor color)
{
    return { color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0 };
}

}
