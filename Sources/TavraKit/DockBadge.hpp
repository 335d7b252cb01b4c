#pragma once

#include "TavraKit/MotionHold.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// What a tile's badge shows, and when badges are read again.
namespace DockBadge {

inline constexpr long long largestCount = 999;
// Characters (as a person counts them) of a text badge shown whole.
inline constexpr std::size_t longestText = 8;
inline constexpr double shownRefreshSeconds = 15.0;
inline constexpr std::array<double, 3> rereadsAfterRestart { 1.0, 3.0, 8.0 };

// Counts cap at "999+"; long texts end in "…"; identifiers show nothing.
std::optional<std::string> text(std::optional<std::string> const& raw);
// The shape of a reverse-domain identifier such as "com.example.mail".
bool isIdentifier(std::string_view text);
bool refreshesWhileShown(bool isOut, bool covered, MotionHold hold);

}

}
