#pragma once

#include "TavraKit/Look.hpp"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// What happens to the draft's edits on a switch of look, and how editing a
// built-in look, which never changes in place, becomes an own look.
namespace LookSwitch {

inline constexpr std::size_t maxNameLength = 80;

enum class PendingEdits { nothing, saveToOwnLook, saveAsCopy };

struct Plan {
    PendingEdits pending = PendingEdits::nothing;
    bool reloadDraft = true;

    bool operator==(Plan const&) const = default;
};

struct Edit {
    // Only when a built-in look was edited: the copy to add to the person's looks.
    std::optional<Look> newCopy;
    Look draft;

    bool operator==(Edit const&) const = default;
};

Plan plan(bool draftHasChanges, bool draftIsBuiltIn);
bool keepSelectsDraft(std::string_view draftSourceID, std::string_view activeLookID);
// The copy keeps the built-in content; the draft, now pointing at the copy, keeps the edits.
Edit edit(Look const& draft, Look const& source, std::string const& newID, std::set<std::string> const& existingNames);
std::string copyName(std::string_view editedName, std::string_view originalName, std::set<std::string> const& existing);
std::string copyName(std::string_view name, std::set<std::string> const& existing);
// Nothing when the typed name is empty once trimmed.
std::optional<std::string> renamed(std::string_view typed, std::set<std::string> const& existing);

}

}
