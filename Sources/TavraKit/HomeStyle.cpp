/*
 * Gives home styles their display titles and turns the automatic choice into a concrete home.
 */
#include "TavraKit/HomeStyle.hpp"

#include "TavraKit/CompanionPairing.hpp"

namespace tavras {

std::string_view title(HomeStyle style)
{
    switch (style) {
    case HomeStyle::automatic:
        return "Best fit";
    case HomeStyle::catTree:
        return "Cat tree";
    case HomeStyle::moonCushion:
        return "Moon cushion";
    case HomeStyle::dogHouse:
        return "Dog house";
    case HomeStyle::royalCushion:
        return "Royal cushion";
    case HomeStyle::hayNest:
        return "Hay nest";
    case HomeStyle::hollowLog:
        return "Hollow log";
    case HomeStyle::mossyRock:
        return "Mossy rock";
    case HomeStyle::iceFloe:
        return "Ice floe";
    case HomeStyle::nest:
        return "Nest";
    // Leaves the switch for the final return, which also covers values outside the enumeration.
    case HomeStyle::flowerpot:
        break;
    }
    return "Flowerpot";
}

// An explicit style wins over any pairing. Automatic falls back to the unpaired home when the
// companion is absent or not in the table. A pairing's home is returned as it stands, so the table
// has to name concrete styles.
HomeStyle HomeStyles::resolved(HomeStyle style, std::optional<std::string> const& companionID)
{
    if (style != HomeStyle::automatic)
        return style;
    if (companionID) {
        auto const& table = CompanionPairing::byCompanionID();
        if (auto found = table.find(*companionID); found != table.end())
            return found->second.home;
    }
    return unpaired;
}

}
