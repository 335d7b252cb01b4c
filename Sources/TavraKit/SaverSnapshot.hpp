#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/AppSettings.hpp"
#include "TavraKit/Look.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// What the screen saver shows, written by the app into the saver bundle's
// "Snapshot" folder: the look, and whether the desktop picture stands in for
// its backdrop. The saver reads it once per view and never talks to the app.
struct SaverSnapshot {
    static constexpr char const* folderName = "Snapshot";
    static constexpr char const* fileName = "look.json";
    static constexpr char const* wallpaperFileName = "_wallpaper.jpg";
    static constexpr int currentVersion = 1;

    int version = currentVersion;
    // Never holds a companion or a clock: the saver shows neither.
    Look look {};
    std::optional<std::string> wallpaperFile {};
    bool showsBackdrop = true;

    static SaverSnapshot make(Look look, AppSettings const& settings, bool hasWallpaper);

    Backdrop effectiveBackdrop() const;
    bool needsWallpaper() const;
    // The files the app copies beside "look.json": safe names only, each once.
    std::vector<MediaReference> neededMedia() const;

    static SaverSnapshot decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;
    bool operator==(SaverSnapshot const&) const = default;
};

}
