#pragma once

#include "TavraKit/AppIconSettings.hpp"
#include "TavraKit/Look.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Moves icon settings that older versions kept for the person alone into
// the person's looks.
namespace tavras::PersonalIconsMigration {

struct Result {
    Look active;
    // `active` is a new personal copy of a built-in look.
    bool isNewCopy = false;
    // The person's other looks that changed, in their order.
    std::vector<Look> updated;

    bool operator==(Result const&) const = default;
};

// Nothing when there is nothing to move.
std::optional<Result> fold(AppIconSettings const& settings, Look const& active, std::vector<Look> const& userLooks, std::string const& newID,
    std::set<std::string> const& existingNames);

}
