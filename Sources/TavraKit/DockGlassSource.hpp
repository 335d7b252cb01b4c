#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// Which glass to believe: the predicted one, the one rebuilt around the
// measured row, or none (the Dock is hidden).
enum class DockGlassSource { model, measured, hidden };

constexpr platform::EnumTable<DockGlassSource, 3> storedTexts(DockGlassSource)
{
    return { "DockGlassSource", { { { DockGlassSource::model, "model" }, { DockGlassSource::measured, "measured" }, { DockGlassSource::hidden, "hidden" } } } };
}

}
