/*
 * Names the edges a Dock can sit on, with their stored texts and the direction of the strip.
 */
#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The screen edge along which a Dock strip runs.
enum class DockOrientation { bottom, left, right };

constexpr platform::EnumTable<DockOrientation, 3> storedTexts(DockOrientation)
{
    // A new edge needs a row here and a higher count.
    return { "DockOrientation", { { { DockOrientation::bottom, "bottom" }, { DockOrientation::left, "left" }, { DockOrientation::right, "right" } } } };
}

constexpr bool isVertical(DockOrientation orientation)
{
    return orientation != DockOrientation::bottom;
}

}
