#pragma once

#include "Platform/JsonFwd.hpp"
#include "Platform/URL.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavras {

// One desktop picture as the system keeps it for a display. The options
// are the system's own, handed back unchanged when the picture goes back.
struct DesktopPicture {
    platform::URL url;
    std::optional<std::int64_t> scaling {};
    std::optional<bool> allowClipping {};
    std::optional<std::vector<double>> fillColor {};

    static DesktopPicture decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DesktopPicture const&) const = default;
};

}
