#pragma once

#include "TavraKit/IconStyle.hpp"

#include <string>

namespace tavras {

// What is drawn for the Trash.
struct TrashLook {
    enum class Kind { styled, own, pixelBin, minimal };

    Kind kind = Kind::own;
    // Only meaningful while styled; kept at the default otherwise.
    IconStyle style {};

    static TrashLook styled(IconStyle const& style) { return { Kind::styled, style }; }
    static TrashLook of(Kind kind) { return { kind, {} }; }

    // Equal exactly for Trash looks that draw alike.
    std::string key() const;

    bool operator==(TrashLook const&) const = default;
};

}
