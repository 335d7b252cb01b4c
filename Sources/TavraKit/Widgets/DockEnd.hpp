#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// An end of the Tavras Dock row: the stored mark of a Dock-row widget.
enum class DockEnd { start, end };

constexpr platform::EnumTable<DockEnd, 2> storedTexts(DockEnd)
{
    using enum DockEnd;
    return { "DockEnd", { { { start, "start" }, { end, "end" } } } };
}

}
