#pragma once

#include <optional>
#include <string>

namespace tavras {

// The facts of an app bundle that change its drawn icon.
struct AppFingerprint {
    std::string path;
    std::optional<std::string> bundleID;
    // The short version and the build version that are texts, joined by "/".
    std::string version;
    // The Info.plist's modification time in seconds since 1970.
    double modified = 0;

    // Nothing when the Info.plist cannot be read, is no dictionary or has no date.
    static std::optional<AppFingerprint> read(std::string const& path);

    bool operator==(AppFingerprint const&) const = default;
};

}
