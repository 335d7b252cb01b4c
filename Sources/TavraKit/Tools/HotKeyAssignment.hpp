/*
 * Ties an action's id and title to its shortcut, and lets the whole be hashed.
 */
#pragma once

#include "TavraKit/Tools/HotKeyCombo.hpp"

#include <functional>
#include <string>

namespace tavras {

// The shortcut one of the product's actions has.
struct HotKeyAssignment {
    std::string id;
    std::string title;
    HotKeyCombo combo;

    bool operator==(HotKeyAssignment const&) const = default;
};

}

template<>
struct std::hash<tavras::HotKeyAssignment> {
    std::size_t operator()(tavras::HotKeyAssignment const& assignment) const noexcept
    {
        // The combo's label counts in neither equality nor hash, so assignments differing only in
        // label are equal and hash alike.
        std::size_t result = std::hash<std::string> {}(assignment.id);
        result = result * 31 + std::hash<std::string> {}(assignment.title);
        return result * 31 + std::hash<tavras::HotKeyCombo> {}(assignment.combo);
    }
};
