#pragma once

#include "Platform/PropertyList.hpp"

#include <filesystem>
#include <functional>
#include <optional>

namespace tavras {

// The seam to the macOS Dock's preference domain.
struct MacDockStore {
    std::function<platform::PropertyList::Dictionary()> read;
    // Whether every value reached the domain.
    std::function<bool(platform::PropertyList::Dictionary const&)> write;

    static MacDockStore live();
};

// Edits of the Dock's item lists held until the next Dock restart may
// happen: "MacDockHeld.plist", the values before and after the edit.
struct MacDockHeldEdits {
    using Dictionary = platform::PropertyList::Dictionary;

    std::filesystem::path url;

    static MacDockHeldEdits standard();

    // Replaces any held file whole. Throws PropertyListError or
    // std::system_error.
    void save(Dictionary const& before, Dictionary const& after) const;
    void remove() const;
    // Nothing when there is no readable held file.
    std::optional<Dictionary> stillToWrite(Dictionary const& current) const;
    // The held values whose keys still show what they held before the edit
    // and do not have the new value yet.
    static Dictionary stillToWrite(Dictionary const& before, Dictionary const& after, Dictionary const& current);
    // Right before a restart: writes what still applies and removes the
    // file; whether anything was written. A write that does not reach the
    // domain keeps the file for the next restart.
    bool writeBeforeRestart(MacDockStore const& store) const;

    bool operator==(MacDockHeldEdits const&) const = default;
};

}
