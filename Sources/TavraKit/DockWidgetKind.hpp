#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The widget tiles a look can put into the Tavras Dock.
enum class DockWidgetKind { clock, date, weather, cpu, battery };

constexpr platform::EnumTable<DockWidgetKind, 5> storedTexts(DockWidgetKind)
{
    using enum DockWidgetKind;
    return { "DockWidgetKind", { { { clock, "clock" }, { date, "date" }, { weather, "weather" }, { cpu, "cpu" }, { battery, "battery" } } } };
}

}
