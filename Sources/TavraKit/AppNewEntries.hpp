#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The "new" commands of a running app's menu bar that its tile menu offers.
namespace AppNewEntries {

// One menu item of the app, read into a flat list.
struct Entry {
    std::string title;
    // The key equivalent as the menu gives it: a single letter in either case.
    std::optional<std::string> commandKey;
    // The position in the same list of the entry whose submenu holds this one.
    std::optional<int> parent;

    bool operator==(Entry const&) const = default;
};

inline constexpr int most = 4;

// Positions, ascending, of at most `most` entries.
std::vector<int> offered(std::vector<Entry> const& entries);
// `position` must be a position of `entries`.
std::string title(int position, std::vector<Entry> const& entries);

}

}
