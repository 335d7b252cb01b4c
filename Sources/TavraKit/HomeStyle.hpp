#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// Where a companion naps on the desktop. `automatic` is the person's "best
// fit" and names no picture of its own.
enum class HomeStyle { automatic, catTree, moonCushion, dogHouse, royalCushion, hayNest, hollowLog, mossyRock, iceFloe, nest, flowerpot };

// "dogHouse" is stored as one word, unlike the other two-word styles.
constexpr platform::EnumTable<HomeStyle, 11> storedTexts(HomeStyle)
{
    using H = HomeStyle;
    return { "HomeStyle",
        { { { H::automatic, "automatic" }, { H::catTree, "cat-tree" }, { H::moonCushion, "moon-cushion" }, { H::dogHouse, "dogHouse" },
            { H::royalCushion, "royal-cushion" }, { H::hayNest, "hay-nest" }, { H::hollowLog, "hollow-log" }, { H::mossyRock, "mossy-rock" },
            { H::iceFloe, "ice-floe" }, { H::nest, "nest" }, { H::flowerpot, "flowerpot" } } } };
}

std::string_view title(HomeStyle style);

namespace HomeStyles {

// The home of a companion that has no pairing.
inline constexpr HomeStyle unpaired = HomeStyle::moonCushion;

// Never `automatic`.
HomeStyle resolved(HomeStyle style, std::optional<std::string> const& companionID);

}

}
