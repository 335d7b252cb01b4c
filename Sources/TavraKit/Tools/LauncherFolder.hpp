#pragma once

#include "Platform/JsonFwd.hpp"

#include <string>
#include <vector>

namespace tavras {

// A folder of apps on the launcher's grid; apps are app bundle paths.
struct LauncherFolder {
    std::string id;
    std::string name;
    std::vector<std::string> apps;

    static LauncherFolder decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LauncherFolder const&) const = default;
};

}
