#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shallow folder listings with the resource values the file manager
// prefetches, and an item's own facts without following a final link.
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

}
