#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/Widgets/WidgetDesign.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"
#include "TavraKit/Widgets/WidgetSurface.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

struct WidgetPlace;

std::string_view title(WidgetKind kind);

// The sizes the kind allows, small first; the same on every surface.
std::span<WidgetSize const> sizes(WidgetKind kind);
inline std::span<WidgetSize const> sizes(WidgetKind kind, WidgetSurface) { return sizes(kind); }
WidgetSize defaultSize(WidgetKind kind);
// The allowed size nearest the wanted one; ties keep the smaller.
WidgetSize fitting(WidgetKind kind, WidgetSize wanted);

// The designs the kind offers; the first is its default.
std::span<WidgetDesign const> designs(WidgetKind kind);
WidgetDesign defaultDesign(WidgetKind kind);
// The design when the kind offers it, otherwise the kind's default.
WidgetDesign fitting(WidgetKind kind, std::optional<WidgetDesign> wanted);

// Fed by system readings.
bool isSystemStat(WidgetKind kind);
// Short titles only where all four sizes make the picker crowded.
std::string_view sizeSegmentTitle(WidgetKind kind, WidgetSize size);
inline bool supports(WidgetKind, WidgetPlace const&) { return true; }
inline bool supports(WidgetKind, WidgetSurface) { return true; }
std::vector<WidgetSurface> offeredSurfaces(WidgetKind kind, bool tavrasDockShown);

namespace WidgetKinds {

// Every kind in declaration order, without `battery` on a Mac without one.
std::vector<WidgetKind> offered(WidgetSurface surface, bool hasBattery);

}

}
