/*
 * Defines the Dock's setting enumerations, each with a table of its texts, and two small rules on
 * top of them. The storedTexts overloads ignore their argument's value: its type alone picks the
 * table. shown and minimizeEffect turn a setting or a macOS value into the case to use.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// The screen edge the Tavras Dock sits on.
enum class DockPosition { bottom, left, right };

// A new case needs its own row and a higher count in the return type.
constexpr platform::EnumTable<DockPosition, 3> storedTexts(DockPosition)
{
    return { "DockPosition", { { { DockPosition::bottom, "bottom" }, { DockPosition::left, "left" }, { DockPosition::right, "right" } } } };
}

// The enumerations of the Tavras Dock's settings, re-exported there.
namespace dock {

enum class Glass { clear, standard, frosted };

constexpr platform::EnumTable<Glass, 3> storedTexts(Glass)
{
    return { "Glass", { { { Glass::clear, "clear" }, { Glass::standard, "standard" }, { Glass::frosted, "frosted" } } } };
}

enum class StackStyle { automatic, fan, grid, list };

constexpr platform::EnumTable<StackStyle, 4> storedTexts(StackStyle)
{
    return { "StackStyle", { { { StackStyle::automatic, "automatic" }, { StackStyle::fan, "fan" }, { StackStyle::grid, "grid" }, { StackStyle::list, "list" } } } };
}

enum class MinimizeEffect { genie, scale };

constexpr platform::EnumTable<MinimizeEffect, 2> storedTexts(MinimizeEffect)
{
    return { "MinimizeEffect", { { { MinimizeEffect::genie, "genie" }, { MinimizeEffect::scale, "scale" } } } };
}

namespace StackStyles {

// Applies to automatic only: at a bottom Dock 10 items still fan out, 11 open as a grid. An
// explicit fan has no limit.
inline constexpr int fanLimit = 10;

// The view a stack opens in.
constexpr StackStyle shown(StackStyle style, int itemCount, bool bottomDock)
{
    switch (style) {
    case StackStyle::grid:
    case StackStyle::list:
        return style;
    case StackStyle::fan:
        // A Dock at the side never fans, even when the fan was chosen.
        return bottomDock ? StackStyle::fan : StackStyle::grid;
    case StackStyle::automatic:
        return bottomDock && itemCount <= fanLimit ? StackStyle::fan : StackStyle::grid;
    }
    return style;
}

}

// The macOS Dock's "mineffect": "scale" is scale, anything else genie.
constexpr MinimizeEffect minimizeEffect(std::optional<std::string_view> macValue)
{
    // An absent value never equals the text, so it also gives genie.
    return macValue == "scale" ? MinimizeEffect::scale : MinimizeEffect::genie;
}

}

}
