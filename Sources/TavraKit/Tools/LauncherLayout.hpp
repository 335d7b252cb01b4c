#pragma once

#include "TavraKit/Tools/LauncherItem.hpp"

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The launcher's stored arrangement: items page after page, and the apps the
// person hid. Apps are named by their bundle paths everywhere. Edits that
// name something missing change nothing.
struct LauncherLayout {
    static constexpr std::size_t maxApps = 2000;
    static constexpr std::size_t maxFolderName = 40;

    std::vector<LauncherItem> items;
    std::vector<std::string> hidden;

    // Every path of every item in item order, duplicates kept.
    std::vector<std::string> allApps() const;
    // Apps gone or hidden leave, one-app folders dissolve, new apps are
    // appended in the order of `installed`.
    LauncherLayout merged(std::vector<std::string> const& installed) const;
    std::optional<std::size_t> index(std::string_view itemID) const;

    void move(std::string_view itemID, std::ptrdiff_t position);
    // Puts an app into a folder or makes a folder of two apps; the folder's id.
    std::optional<std::string> drop(std::string_view draggedID, std::string_view targetID, std::string_view newFolderName);
    void takeOut(std::string_view path, std::string_view folderID, std::ptrdiff_t position);
    void moveInFolder(std::string_view folderID, std::string_view path, std::ptrdiff_t position);
    void rename(std::string_view folderID, std::string_view name);
    void hide(std::string_view path);
    void unhide(std::string_view path);

    // The path rule of stored layouts: absolute, no "/../", at most 1024 characters.
    static bool isStorablePath(std::string_view path);

    // Tolerant: fails only for a value that is not an object.
    static LauncherLayout decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LauncherLayout const&) const = default;
};

}
