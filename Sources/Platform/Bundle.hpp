#pragma once

#include <filesystem>
#include <optional>

namespace tavras::platform {

// A bundle folder laid out as "Name.ext/Contents/MacOS/<library or program>"
// with its resources in "Contents/Resources".
struct Bundle {
    std::filesystem::path bundleURL;

    // Nothing when the bundle has no resource folder.
    std::optional<std::filesystem::path> resourceURL() const;

    // The bundle whose Contents/MacOS folder holds the loaded file that
    // contains `address` (a function or object of that file).
    static std::optional<Bundle> containing(void const* address);
    // The bundle that holds a library or program file.
    static std::optional<Bundle> ofExecutable(std::filesystem::path const& file);

    bool operator==(Bundle const&) const = default;
};

}
