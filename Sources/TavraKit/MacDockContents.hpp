#pragma once

#include "Platform/PropertyList.hpp"
#include "TavraKit/DockStackOptions.hpp"
#include "TavraKit/TavrasDockApp.hpp"
#include "TavraKit/TavrasDockSettings.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavras {

// Everything the macOS Dock's preferences say about its items and
// settings, read in one go.
struct MacDockContents {
    std::vector<TavrasDockApp> apps;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::vector<std::string> links;
    std::map<std::string, DockStackOptions> stacks;
    std::vector<TavrasDockApp> recents;
    TavrasDockSettings::MacDock settings;

    static MacDockContents fromPreferences(platform::PropertyList::Dictionary const& preferences);

    bool operator==(MacDockContents const&) const = default;
};

}
