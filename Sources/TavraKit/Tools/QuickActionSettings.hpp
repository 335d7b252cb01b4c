#pragma once

#include "TavraKit/Tools/QuickAction.hpp"
#include "TavraKit/Tools/WheelSettings.hpp"

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavras {

// The person's quick actions and the shortcut wheel, kept consistent when an
// action or a saved window layout goes away.
struct QuickActionSettings {
    static constexpr std::size_t maxActions = 50;

    std::vector<QuickAction> actions;
    WheelSettings wheel;

    std::optional<QuickAction> action(std::string_view id) const;
    // Every action with the id, and every wheel slice that runs it.
    void remove(std::string_view actionID);
    // Every step restoring that layout, from every action.
    void removeSteps(std::string_view layoutID);

    // Actions read one by one, the first 50 kept; an unreadable wheel is the default.
    static QuickActionSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(QuickActionSettings const&) const = default;
};

}
