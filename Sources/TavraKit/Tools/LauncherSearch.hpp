#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Ranks apps against the launcher's search text, best first. Names and the
// query are compared folded (case, diacritics, width).
namespace LauncherSearch {

struct App {
    std::string path;
    std::string name;
};

// 0 prefix, 1 word prefix, 2 initials, 3 anywhere; nothing when it does not match.
std::optional<int> rank(std::string_view name, std::string_view query);
// Paths of the matching apps by rank, then by name in a file browser's order.
std::vector<std::string> results(std::vector<App> const& apps, std::string_view query);

}

}
