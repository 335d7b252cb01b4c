#pragma once

#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockGlassSource.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// The predicted Dock glass set against the one measured from the live Dock.
struct DockCheck {
    std::optional<DockGlass> predicted;
    std::optional<DockRect> measuredRow;
    std::optional<DockGlass> measuredGlass;
    // The largest edge difference between the two glasses, in points.
    std::optional<double> disagreement;
    DockGlassSource source = DockGlassSource::hidden;

    std::optional<DockGlass> glass() const
    {
        switch (source) {
        case DockGlassSource::model:
            return predicted;
        case DockGlassSource::measured:
            return measuredGlass;
        case DockGlassSource::hidden:
            break;
        }
        return std::nullopt;
    }

    bool operator==(DockCheck const&) const = default;
};

}
