#pragma once

#include "TavraKit/Tools/SavedWindow.hpp"

#include "Platform/JsonFwd.hpp"

#include <string>
#include <vector>

namespace tavras {

// A saved window layout: the windows of several apps, in capture order.
struct WindowLayout {
    std::string id;
    std::string name;
    std::vector<SavedWindow> windows;

    // Each app name once, in order of first appearance.
    std::vector<std::string> appNames() const;

    // Strict: one unreadable window makes the layout unreadable.
    static WindowLayout decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WindowLayout const&) const = default;
};

}
