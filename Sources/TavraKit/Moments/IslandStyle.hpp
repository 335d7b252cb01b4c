/*
 * Declares the two island styles, the texts they are stored under, kept apart from the wording
 * shown to people.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// How the island rests round the notch.
enum class IslandStyle { compact, wide };

constexpr platform::EnumTable<IslandStyle, 2> storedTexts(IslandStyle)
{
    return { "IslandStyle", { { { IslandStyle::compact, "compact" }, { IslandStyle::wide, "wide" } } } };
}

std::string_view title(IslandStyle style);
std::string_view detail(IslandStyle style);

}
