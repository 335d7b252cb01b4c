#pragma once

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// A kept (or remembered) app of the Tavras Dock.
struct TavrasDockApp {
    std::optional<std::string> bundleID;
    std::string path;

    // The form in which two paths are compared: standardised, links
    // resolved, without the data volume's prefix and a trailing "/",
    // lower-cased.
    static std::string canonical(std::string_view path);
    // Without one trailing "/".
    static std::string normalized(std::string_view path);

    // An absolute path ending in ".app" without "/../".
    bool isValid() const;
    bool isTranslocated() const;
    // The same bundle identifier ignoring case when both have one, else
    // the same canonical path.
    bool matches(std::optional<std::string_view> bundleID, std::optional<std::string_view> path) const;

    static TavrasDockApp decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(TavrasDockApp const&) const = default;
};

}
