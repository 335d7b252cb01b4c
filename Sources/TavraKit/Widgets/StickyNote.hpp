#pragma once

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// A desktop note of an older version, kept apart from the widgets; only
// ever read, and adopted as a note widget.
struct StickyNote {
    std::string id;
    std::string text;
    double x = 0;
    double y = 0;
    // Nothing: the main display.
    std::optional<std::string> display;

    static StickyNote decode(platform::Decoder const&);

    bool operator==(StickyNote const&) const = default;
};

}
