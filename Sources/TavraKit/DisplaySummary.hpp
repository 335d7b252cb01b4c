#pragma once

#include "TavraKit/DockRect.hpp"

#include <string>

namespace tavras {

// One connected display as the app describes it.
struct DisplaySummary {
    std::string id;
    std::string name;
    DockRect frame;
    bool isMain = false;

    bool operator==(DisplaySummary const&) const = default;
};

}
