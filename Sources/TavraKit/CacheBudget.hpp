#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tavras::CacheBudget {

struct File {
    std::string name;
    std::uint64_t bytes = 0;
    // The file's content modification date.
    platform::Date lastUsed;

    bool operator==(File const&) const = default;
};

using IsCache = std::function<bool(std::string const& name)>;

// The folder's direct entries that pass `isCache`, in listing order; files
// without a date count as used in the distant past.
std::vector<File> files(std::filesystem::path const& folder, IsCache const& isCache);
// The names to delete, least recently used first, passing over names in use.
std::vector<std::string> overCap(std::vector<File> const& files, std::uint64_t capBytes, std::set<std::string> const& inUse);
void prune(std::filesystem::path const& folder, std::uint64_t capBytes, std::set<std::string> const& inUse, IsCache const& isCache);

}
