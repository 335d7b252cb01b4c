/*
 * Turns a saved window and its present state into the ordered steps that restore it, taking
 * display and frame from WindowLayoutMatcher, and then puts several such plans in the order they
 * should run.
 */
#include "TavraKit/Tools/WindowRestorePlan.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::WindowRestorePlan {

std::vector<RestoreStep> steps(SavedWindow const& saved, WindowState const& now, std::vector<DisplayRoom> const& displays)
{
    auto const room = WindowLayoutMatcher::display(saved, displays);
    auto const target = WindowLayoutMatcher::frame(saved, displays);
    if (!room || !target)
        return {};
    std::vector<RestoreStep> plan;
    if (now.isFullScreen) {
        // When either id is missing, the displays count as the same only if both are missing.
        bool const sameDisplay = now.display && room->id ? platform::sameText(*now.display, *room->id) : now.display.has_value() == room->id.has_value();
        if (saved.isFullScreen && sameDisplay)
            return {};
        plan.push_back(RestoreStep::leaveFullScreen());
    }
    // The frame goes between leaving and entering full screen, so the window is given its place on
    // the target display before full screen starts there.
    plan.push_back(RestoreStep::setFrame(*target));
    if (saved.isFullScreen)
        plan.push_back(RestoreStep::enterFullScreen());
    return plan;
}

std::vector<std::size_t> order(std::vector<std::vector<RestoreStep>> const& plans)
{
    auto changes = [](std::vector<RestoreStep> const& plan) { return std::ranges::any_of(plan, &RestoreStep::changesFullScreen); };
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!changes(plans[i]))
            result.push_back(i);
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (changes(plans[i]))
            result.push_back(i);
    }
    return result;
}

}
