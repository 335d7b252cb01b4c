#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The one clock form of times the converter reads and shows.
namespace MorphTime {

// 100 hours.
inline constexpr double longest = 360000;

// Not finite: 0; else held to 0...longest.
double clamped(double seconds);
// "m:ss" or "h:mm:ss", with ".t" when the tenth is not 0.
std::string text(double seconds);
// A signed clock time typed by a person; a decimal comma reads as a point.
std::optional<double> seconds(std::string_view text);
// Seconds; minutes and seconds; or hours, minutes and seconds.
std::optional<double> clockTime(std::vector<std::string_view> const& parts);

}

}
