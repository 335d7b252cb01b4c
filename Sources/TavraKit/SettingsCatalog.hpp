#pragma once

#include "TavraKit/SearchEntry.hpp"

#include <set>
#include <vector>

namespace tavras {

// Everything the settings search can find: each page's own entry followed
// by the settings shown on it, page by page.
namespace SettingsCatalog {

// Built once, on first use.
std::vector<SearchEntry> const& entries();
// Leaves out the entries whose required capability is not among those given.
std::vector<SearchEntry> entries(std::set<SettingsCapability> const& having);

}

}
