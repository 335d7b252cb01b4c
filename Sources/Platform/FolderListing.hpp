#pragma once

#include "Platform/Date.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavras::platform {

// One entry of a folder with the facts a listing reads in the same pass.
struct FolderEntry {
    enum class Type { regular, directory, symbolicLink, other };

    std::string name;
    Type type = Type::other;
    // The birth time, where the file system keeps one.
    std::optional<Date> created;
    std::optional<Date> modified;
    // The shared MIME database's description of the entry's type: a folder
    // and other non-regular entries from their file type, a package (an app,
    // a bundle) as one entry of its kind, regular files from their name;
    // empty when there is none.
    std::string kind;

    bool operator==(FolderEntry const&) const = default;
};

// The folder's immediate entries in the order the file system gives,
// hidden ones (a leading ".") left out, read through one descriptor. A
// folder that cannot be listed (missing, not a folder, no permission) lists
// as empty; an entry whose facts cannot be read keeps only its name.
std::vector<FolderEntry> listFolder(std::filesystem::path const& folder);

}
