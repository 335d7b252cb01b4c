#pragma once

#include "TavraKit/Tools/HotKeyAssignment.hpp"
#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/HotKeyConflict.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace tavras {

// Whether a shortcut being recorded clashes with the product's own
// shortcuts, with macOS, or with commands that every or some apps have.
namespace HotKeyConflicts {

struct Entry {
    HotKeyCombo combo;
    std::string_view text;
};

// Fixed tables, searched in order.
std::vector<Entry> const& system();
std::vector<Entry> const& everyApp();
std::vector<Entry> const& sometimes();

// The first clash: another action's shortcut (the owner's own is skipped),
// then macOS, every app, some apps, and plain ⌘ or ⇧⌘ combos.
std::optional<HotKeyConflict> conflict(HotKeyCombo const& combo, std::string_view owner, std::vector<HotKeyAssignment> const& assignments);

}

}
