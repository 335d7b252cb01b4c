/*
 * Builds the icon's two failures: drawing leaves the path empty and writing leaves the pixels 0,
 * so kind() tells which detail counts.
 */
#include "TavraRender/BrandIconError.hpp"

namespace tavras {

BrandIconError::BrandIconError(Kind kind, int pixels, std::filesystem::path file, std::string const& description)
    : std::runtime_error(description)
    , kind_(kind)
    , pixels_(pixels)
    , file_(std::move(file))
{
}

BrandIconError BrandIconError::drawing(int pixels)
{
    return { Kind::drawing, pixels, {}, "drawing(" + std::to_string(pixels) + ")" };
}

BrandIconError BrandIconError::writing(std::filesystem::path const& file)
{
    return { Kind::writing, 0, file, "writing(" + file.string() + ")" };
}

}
