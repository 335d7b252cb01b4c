#pragma once

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// A fixed place of the desktop companion, in fractions of a display's frame.
struct CompanionSpot {
    std::optional<std::string> display {};
    double x = 0;
    double y = 0;

    static CompanionSpot decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CompanionSpot const&) const = default;
};

}
