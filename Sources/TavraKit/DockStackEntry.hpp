#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/DockStackOptions.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// One entry of a folder kept in the Dock, with what ordering a stack needs.
struct DockStackEntry {
    std::filesystem::path url;
    // When it was added to the folder; the creation date where the system
    // keeps no such date.
    std::optional<platform::Date> added;
    std::optional<platform::Date> modified;
    std::optional<platform::Date> created;
    // The system's description of the entry's type; empty when it has none.
    std::string kind;

    // The file name with its extension, as stored.
    std::string name() const;

    // The folder's entries in the file system's order, hidden ones left out;
    // a folder that cannot be listed gives none. Never throws.
    static std::vector<DockStackEntry> listing(std::filesystem::path const& folder);

    bool operator==(DockStackEntry const&) const = default;
};

// The entries in the order of a stack's sort under the person's locale
// (names in a file browser's order; dates newest first, then by name;
// kinds, then by name). Stable: entries ordered neither way keep theirs.
std::vector<DockStackEntry> ordered(DockStackOptions::Sort sort, std::vector<DockStackEntry> entries, std::string_view locale);

}
