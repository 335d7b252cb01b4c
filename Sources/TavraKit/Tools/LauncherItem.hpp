#pragma once

#include "TavraKit/Tools/LauncherFolder.hpp"

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// One place on the launcher's grid: an app (by its bundle path) or a folder.
struct LauncherItem {
    enum class Kind { app, folder };

    Kind kind = Kind::app;
    std::string appPath;
    LauncherFolder folderValue;

    static LauncherItem ofApp(std::string path) { return { Kind::app, std::move(path), {} }; }
    static LauncherItem ofFolder(LauncherFolder folder) { return { Kind::folder, {}, std::move(folder) }; }

    bool isFolder() const { return kind == Kind::folder; }
    // "app:" + path, or "folder:" + the folder's id.
    std::string id() const;
    std::vector<std::string> apps() const;
    std::optional<LauncherFolder> folder() const;

    // {"app":{"_0":path}} or {"folder":{"_0":folder}}; another number of
    // case keys fails with "Invalid number of keys found, expected one.".
    static LauncherItem decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LauncherItem const&) const = default;
};

}
