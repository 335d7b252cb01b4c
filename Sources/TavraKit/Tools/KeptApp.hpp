#pragma once

#include "Platform/JsonFwd.hpp"

#include <string>

namespace tavras {

// An app that quit on close leaves running.
struct KeptApp {
    std::string bundleID;
    std::string name;

    // Both keys required.
    static KeptApp decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(KeptApp const&) const = default;
};

}
