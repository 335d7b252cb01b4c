/*
 * Maps each action to a button title and a symbol name through one shared switch, so the two
 * public lookups stay in step.
 */
#include "TavraKit/Widgets/WidgetAction.hpp"

namespace tavras {

namespace {

struct Labels {
    std::string_view title;
    std::string_view symbol;
};

Labels labels(WidgetAction action)
{
    // There is no default case, so a compiler can warn when a new action has no labels.
    switch (action) {
    case WidgetAction::startFocus:
        return { "Start", "play.fill" };
    case WidgetAction::pauseFocus:
        return { "Pause", "pause.fill" };
    case WidgetAction::resumeFocus:
        return { "Resume", "play.fill" };
    case WidgetAction::addCountdown:
        return { "Add Countdown", "plus" };
    case WidgetAction::addCities:
        return { "Add Cities", "plus" };
    case WidgetAction::setUpWeather:
        return { "Set Up Weather", "location.fill" };
    case WidgetAction::writeNote:
        return { "Write", "pencil" };
    }
    // Reached only by a value outside the enumeration; both texts are then empty.
    return {};
}

}

std::string_view title(WidgetAction action) { return labels(action).title; }
std::string_view symbol(WidgetAction action) { return labels(action).symbol; }

}
