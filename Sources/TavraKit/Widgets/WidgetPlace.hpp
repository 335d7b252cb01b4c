#pragma once

#include "TavraKit/Widgets/WidgetSpot.hpp"
#include "TavraKit/Widgets/WidgetSurface.hpp"

#include <optional>
#include <string>

namespace tavras {

// Where a widget is shown: on the desktop, at a spot once one is chosen, or
// as a tile in the Tavras Dock row. Stored by `WidgetInstance`.
struct WidgetPlace {
    enum class Kind { desktop, dockRow };

    Kind kind = Kind::desktop;
    // Only for a desktop place; nothing until a spot is chosen.
    std::optional<WidgetSpot> spot;

    static WidgetPlace desktop(std::optional<WidgetSpot> spot = std::nullopt) { return { Kind::desktop, std::move(spot) }; }
    static WidgetPlace dockRow() { return { Kind::dockRow, std::nullopt }; }

    bool isDock() const { return kind == Kind::dockRow; }
    WidgetSurface surface() const { return isDock() ? WidgetSurface::dock : WidgetSurface::desktop; }
    std::string description(std::optional<std::string> const& mainDisplay) const;

    bool operator==(WidgetPlace const& other) const
    {
        return kind == other.kind && (isDock() || spot == other.spot);
    }
};

}
