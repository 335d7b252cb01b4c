#pragma once

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// Where a desktop widget sits, as fractions of its display measured from
// the display's top-left corner.
struct WidgetSpot {
    static constexpr std::size_t maxDisplayLength = 64;

    // No display: the main display.
    std::optional<std::string> display;
    double x = 0;
    double y = 0;
    // Only ever true when present: placed off the grid.
    std::optional<bool> free;

    static WidgetSpot make(std::optional<std::string> display, double x, double y, bool free = false);

    bool isValid() const;

    static WidgetSpot decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WidgetSpot const&) const = default;
};

}
