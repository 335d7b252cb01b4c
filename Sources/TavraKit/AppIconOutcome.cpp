/*
 * Translates what a pass did to an app into a message and two yes-or-no answers. They differ on
 * purpose: `alreadySet` is applied without a change, and `restored` is a change that leaves no
 * styled icon.
 */
#include "TavraKit/AppIconOutcome.hpp"

namespace tavras {

std::optional<std::string_view> AppIconOutcome::problem() const
{
    switch (kind) {
    case Kind::blocked:
        // The only kind for which `block` carries a meaning.
        return reason(block);
    case Kind::changed:
    case Kind::alreadySet:
    case Kind::restored:
        return std::nullopt;
    case Kind::keptOwnIcon:
        return "It keeps its own custom icon.";
    case Kind::needsAppManagement:
        return "Allow Tavras in Privacy & Security \u203A App Management.";
    case Kind::failed:
        return "The icon couldn't be set.";
    case Kind::restoreFailed:
        return "Tavras tries to put its original icon back at the next start.";
    }
    return std::nullopt;
}

bool AppIconOutcome::isApplied() const
{
    return kind == Kind::changed || kind == Kind::alreadySet;
}

bool AppIconOutcome::changedIcon() const
{
    return kind == Kind::changed || kind == Kind::restored;
}

}
