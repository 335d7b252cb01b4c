#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tavras::RemovedLooks {

// Stands in for a withdrawn look when nothing closer exists.
inline constexpr std::string_view fallbackID = "builtin.blue-hour-pines";

// Withdrawn built-in look id to the built-in look that took its place.
std::map<std::string, std::string, std::less<>> const& closest();

// The id stored settings should use now that `builtInIDs` are the built-in looks.
std::string surviving(std::string const& id, std::set<std::string> const& builtInIDs);

}
