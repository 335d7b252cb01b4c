/*
 * Finds, removes and stores quick actions together with the wheel. Wheel slices refer to actions
 * by id, and steps refer to window layouts by id, so a removal also clears what points at the
 * removed thing.
 */
#include "TavraKit/Tools/QuickActionSettings.hpp"

#include "TavraKit/Lossy.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

// Hands out a copy of the first match, so changing it does not change the settings.
std::optional<QuickAction> QuickActionSettings::action(std::string_view id) const
{
    auto const found = std::ranges::find_if(actions, [&](QuickAction const& a) { return platform::sameText(a.id, id); });
    if (found == actions.end())
        return std::nullopt;
    return *found;
}

void QuickActionSettings::remove(std::string_view actionID)
{
    std::erase_if(actions, [&](QuickAction const& a) { return platform::sameText(a.id, actionID); });
    std::erase_if(wheel.slices, [&](WheelSlice const& slice) {
        // The kind is tested too, so a slice with another sort of target stays even if its text
        // happens to equal the id.
        return slice.target.kind == WheelSlice::Target::Kind::quickAction && platform::sameText(slice.target.text, actionID);
    });
}

void QuickActionSettings::removeSteps(std::string_view layoutID)
{
    for (auto& a : actions) {
        // An action that loses its last step this way stays in the list.
        std::erase_if(a.steps, [&](QuickStep const& step) { return step.kind == QuickStep::Kind::applyLayout && platform::sameText(step.value, layoutID); });
    }
}

QuickActionSettings QuickActionSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    QuickActionSettings s;
    // An action that fails to read, such as one without an id, is skipped, and the cap counts only
    // those that remain.
    s.actions = presentValues(d.tolerant<std::vector<Lossy<QuickAction>>>("actions").value_or(std::vector<Lossy<QuickAction>> {}));
    if (s.actions.size() > maxActions)
        s.actions.resize(maxActions);
    s.wheel = d.tolerant<WheelSettings>("wheel").value_or(WheelSettings {});
    return s;
}

void QuickActionSettings::encode(platform::Encoder& e) const
{
    e.set("actions", actions);
    e.set("wheel", wheel);
}

}
