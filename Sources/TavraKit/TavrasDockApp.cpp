/*
 * Decides when two descriptions of an app mean the same one. Paths are stored as given, and
 * matches works out their canonical forms at the time of the call, so a comparison by path can
 * touch the file system.
 */
#include "TavraKit/TavrasDockApp.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <filesystem>

namespace tavras {

namespace fs = std::filesystem;

std::string TavrasDockApp::canonical(std::string_view path)
{
    auto standardised = fs::path(path).lexically_normal();
    std::error_code error;
    if (standardised.is_absolute()) {
        // Resolves links for the part of the path that exists. On an error the purely textual form
        // stays in use.
        auto resolved = fs::weakly_canonical(standardised, error);
        if (!error)
            standardised = resolved;
    }
    std::string text = standardised.string();
    constexpr std::string_view dataVolume = "/System/Volumes/Data";
    // The added "/" makes this match whole path components:
    // "/System/Volumes/Data/Applications/A.app" becomes "/Applications/A.app", while
    // "/System/Volumes/Database" stays.
    if (text.starts_with(std::string(dataVolume) + "/"))
        text.erase(0, dataVolume.size());
    if (text.ends_with('/'))
        text.pop_back();
    return platform::lowercased(text);
}

std::string TavrasDockApp::normalized(std::string_view path)
{
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return std::string(path);
}

bool TavrasDockApp::isValid() const
{
    return path.starts_with('/') && path.ends_with(".app") && path.find("/../") == std::string::npos;
}

bool TavrasDockApp::isTranslocated() const
{
    return path.find("/AppTranslocation/") != std::string::npos;
}

bool TavrasDockApp::matches(std::optional<std::string_view> otherBundleID, std::optional<std::string_view> otherPath) const
{
    // With two identifiers the paths are not looked at, so copies of one app in different places
    // match.
    if (bundleID && otherBundleID)
        return platform::equalsIgnoringCase(*bundleID, *otherBundleID);
    if (!otherPath)
        return false;
    return canonical(*otherPath) == canonical(path);
}

TavrasDockApp TavrasDockApp::decode(platform::Decoder const& d)
{
    return { d.optional<std::string>("bundleID"), d.required<std::string>("path") };
}

void TavrasDockApp::encode(platform::Encoder& e) const
{
    e.setIfPresent("bundleID", bundleID);
    e.set("path", path);
}

}
