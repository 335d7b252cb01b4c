#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// The aspects a crop may be held to.
enum class CropAspect { free, original, square, wide, photo, classic, portrait };

constexpr platform::EnumTable<CropAspect, 7> storedTexts(CropAspect)
{
    using enum CropAspect;
    return { "CropAspect",
        { { { free, "free" }, { original, "original" }, { square, "square" }, { wide, "wide" }, { photo, "photo" },
            { classic, "classic" }, { portrait, "portrait" } } } };
}

std::string_view title(CropAspect);
// Width to height in pixels; none for a free crop, and for the original of
// a picture less than a pixel high.
std::optional<double> ratio(CropAspect, int width, int height);

}
