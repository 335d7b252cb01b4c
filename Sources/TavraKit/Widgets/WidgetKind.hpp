#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// What a desktop widget shows.
enum class WidgetKind {
    clock,
    calendar,
    worldClocks,
    weather,
    moon,
    progress,
    quote,
    note,
    countdowns,
    focus,
    cpu,
    gpu,
    memory,
    battery,
    network,
    disk,
    energyApps,
    nowPlaying,
};

constexpr platform::EnumTable<WidgetKind, 18> storedTexts(WidgetKind)
{
    using enum WidgetKind;
    return { "WidgetKind",
        { {
            { clock, "clock" },
            { calendar, "calendar" },
            { worldClocks, "worldClocks" },
            { weather, "weather" },
            { moon, "moon" },
            { progress, "progress" },
            { quote, "quote" },
            { note, "note" },
            { countdowns, "countdowns" },
            { focus, "focus" },
            { cpu, "cpu" },
            { gpu, "gpu" },
            { memory, "memory" },
            { battery, "battery" },
            { network, "network" },
            { disk, "disk" },
            { energyApps, "energyApps" },
            { nowPlaying, "nowPlaying" },
        } } };
}

}
