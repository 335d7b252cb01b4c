/*
 * Gives each Trash icon choice two texts, one for storage and a title to show; a new choice needs
 * an entry in both functions.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// How the Trash icon is shown.
enum class TrashIconChoice { own, likeApps, pixelBin, minimal, custom };

// The table size in the return type has to follow the number of choices.
constexpr platform::EnumTable<TrashIconChoice, 5> storedTexts(TrashIconChoice)
{
    using enum TrashIconChoice;
    return { "TrashIconChoice", { { { own, "own" }, { likeApps, "likeApps" }, { pixelBin, "pixelBin" }, { minimal, "minimal" }, { custom, "custom" } } } };
}

constexpr std::string_view title(TrashIconChoice choice)
{
    switch (choice) {
    case TrashIconChoice::own:
        return "Default";
    case TrashIconChoice::likeApps:
        return "Like apps";
    case TrashIconChoice::pixelBin:
        return "Pixel Bin";
    case TrashIconChoice::minimal:
        return "Minimal";
    case TrashIconChoice::custom:
        return "Custom";
    }
    // Reached only by a value outside the five choices, such as one cast from an integer; its
    // title is empty.
    return {};
}

}
