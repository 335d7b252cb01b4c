#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras::DockMenuTitles {

// English menu titles and the keys of the macOS Dock's own localised strings.
std::vector<std::pair<std::string_view, std::string_view>> const& keys();
std::optional<std::string_view> key(std::string_view title);

// The key of a stack's open item, whose localised string takes the name.
inline constexpr std::string_view openNamedKey = "OPEN_FILENAME";
// The name in "Open “name”"; nothing for another title or an empty name.
std::optional<std::string> nameOpened(std::string_view title);

}
