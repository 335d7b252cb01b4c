#pragma once

#include "Platform/JsonFwd.hpp"

#include <string>

namespace tavras {

// A widget kept in the Tavras Dock's row.
struct TavrasDockWidgetSlot {
    static constexpr int minimumSpan = 1;
    static constexpr int maximumSpan = 4;

    std::string id;
    std::string kind;
    int span = 1;
    // Its place among the kept apps and widget slots, Finder not counted.
    int index = 0;

    // Id and kind of 1 to 64 characters, a span of 1 to 4, an index of 0 or more.
    bool isValid() const;

    static TavrasDockWidgetSlot decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(TavrasDockWidgetSlot const&) const = default;
};

}
