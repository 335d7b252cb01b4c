/*
 * Gives each widget size its stored text, its titles and its span in grid cells. The sizes are
 * declared in ascending order, and `fitting` for kinds measures nearness by that order, so a new
 * size belongs at its place in the sequence.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// How many grid cells a widget covers.
enum class WidgetSize { small, medium, large, extraLarge };

constexpr platform::EnumTable<WidgetSize, 4> storedTexts(WidgetSize)
{
    using enum WidgetSize;
    // Saved widgets hold these texts; after a change, entries with the old text fall back to the
    // kind's default size.
    return { "WidgetSize", { { { small, "small" }, { medium, "medium" }, { large, "large" }, { extraLarge, "extraLarge" } } } };
}

constexpr std::string_view title(WidgetSize size)
{
    switch (size) {
    case WidgetSize::small:
        return "Small";
    case WidgetSize::medium:
        return "Medium";
    case WidgetSize::large:
        return "Large";
    case WidgetSize::extraLarge:
        return "Extra Large";
    }
    return {};
}

constexpr std::string_view shortTitle(WidgetSize size)
{
    switch (size) {
    case WidgetSize::small:
        return "S";
    case WidgetSize::medium:
        return "M";
    case WidgetSize::large:
        return "L";
    case WidgetSize::extraLarge:
        return "XL";
    }
    return {};
}

// Together with `rows` this gives the span, columns first: small 1 by 1, medium 2 by 1, large 2 by
// 2, extra large 4 by 2.
constexpr int columns(WidgetSize size)
{
    return size == WidgetSize::extraLarge ? 4 : size == WidgetSize::small ? 1 : 2;
}

constexpr int rows(WidgetSize size)
{
    return size == WidgetSize::large || size == WidgetSize::extraLarge ? 2 : 1;
}

}
