/*
 * Maps each access state to a message or nothing; notAsked gives nothing, just like allowed, so an
 * empty result does not prove access.
 */
#include "TavraKit/Moments/FocusAccess.hpp"

namespace tavras {

std::optional<std::string_view> reason(FocusAccess access)
{
    switch (access) {
    case FocusAccess::unavailable:
        return "This copy of Tavras can't read Focus.";
    case FocusAccess::denied:
        return "Allow Tavras in Privacy & Security \u203a Focus.";
    case FocusAccess::notAsked:
    case FocusAccess::allowed:
        return std::nullopt;
    }
    return std::nullopt;
}

}
