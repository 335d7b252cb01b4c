#pragma once

#include "TavraKit/IconAppearance.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace tavras::IconVariants {

using Rendering = std::span<std::uint8_t const>;

// Whether two renderings of one icon, at one size and layout, look different.
bool differ(Rendering a, Rendering b);
// Which of an app's own icons a pass for `appearance` starts from. An app
// whose dark icon looks like its light one counts as having none.
IconAppearance variant(IconAppearance appearance, std::optional<Rendering> light, std::optional<Rendering> dark, bool hasAssetCatalog);

}
