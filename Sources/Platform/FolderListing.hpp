#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shallow folder listings read through one descriptor: the resource values
// the file manager prefetches for a walk, or the dates and kinds a stack
// shows; and an item's own facts without following a final link.
namespace tavras::platform {

// What `lstat` says of an item itself.
struct ItemFacts {
    bool isDirectory = false;
    std::uint64_t device = 0;
    // The permission and special bits (07777).
    std::uint32_t mode = 0;

    bool operator==(ItemFacts const&) const = default;
};

// The resource values of one entry, never following a link.
struct EntryKinds {
    bool isDirectory = false;
    bool isSymbolicLink = false;
    // A folder the Finder shows as one item: its extension is one of
    // `packageExtensions`.
    bool isPackage = false;
    // Synced by a cloud provider; no provider marks items on Linux.
    bool isUbiquitousItem = false;

    bool operator==(EntryKinds const&) const = default;
};

struct FolderEntry {
    std::string name;
    // Nothing when the entry's values could not be read.
    std::optional<EntryKinds> kinds;

    bool operator==(FolderEntry const&) const = default;
};

// The package extensions, lower case and without the dot.
std::vector<std::string_view> const& packageExtensions();
// Whether the name's extension is a package extension, in any letter case.
bool hasPackageExtension(std::string_view name);

std::optional<ItemFacts> itemFacts(std::string const& path);
// Every entry, hidden ones included, "." and ".." left out, in the order the
// file system gives them. The folder is opened without following a link at
// its own path, so a folder swapped for a link after it was tested is not
// listed. Nothing when it cannot be opened or read.
std::optional<std::vector<FolderEntry>> listFolder(std::string const& path);

// One entry of a folder with the dates and kind a listing reads in the same
// pass.
struct FolderItem {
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

    bool operator==(FolderItem const&) const = default;
};

// The folder's immediate entries in the order the file system gives,
// hidden ones (a leading ".") left out. A folder that cannot be listed
// (missing, not a folder, no permission) lists as empty; an entry whose
// facts cannot be read keeps only its name.
std::vector<FolderItem> listFolderItems(std::filesystem::path const& folder);

}
