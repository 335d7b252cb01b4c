#pragma once

#include "Platform/FolderListing.hpp"
#include "TavraKit/FolderIconScope.hpp"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Finds the plain folders of the home folder that may safely get a custom
// icon, breadth first. It reads the file system and changes nothing.
namespace tavras::FolderWalk {

inline constexpr int folderLimit = 5000;

std::set<std::string> const& cloudRootNames();
inline constexpr std::array<std::string_view, 5> cloudNamePrefixes { "Dropbox (", "OneDrive - ", "OneDrive-", "Google Drive",
    "Creative Cloud Files " };
std::set<std::string> const& generatedNames();
std::set<std::string> const& projectMarkers();

struct Result {
    std::vector<std::string> folders;
    bool reachedLimit = false;

    bool operator==(Result const&) const = default;
};

// The file-system calls of a walk.
struct FileSystem {
    std::function<std::optional<platform::ItemFacts>(std::string const&)> itemFacts;
    std::function<std::optional<std::vector<platform::FolderEntry>>(std::string const&)> listFolder;

    static FileSystem live();
};

bool skipsName(std::string_view name, int depth);
bool isProject(std::vector<std::string> const& entries);

// Never fails: a root that cannot be read gives no folders, an unreadable
// folder is left out, an entry whose values cannot be read is ignored.
Result folders(std::string const& root, FolderIconScope scope, int limit, std::function<bool()> const& isCancelled,
    FileSystem const& fileSystem = FileSystem::live());

}
