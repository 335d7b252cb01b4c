#pragma once

#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/TavrasDockSettings.hpp"

#include <optional>
#include <vector>

namespace tavras {

// What the Tavras Dock's glass is drawn with: material, corners and outline.
struct TavrasDockGlassLook {
    static constexpr double macRoundness = 0.68;
    // Widths up to this draw as a hairline outline.
    static constexpr double hairlineWidth = 1.0;
    // The highest alpha of the person's colour on a hairline.
    static constexpr std::uint8_t subtleAlpha = 90;

    struct Stroke {
        // Inward from the glass's edge.
        double inset = 0;
        double width = 0;
        RGBAColor color;

        bool operator==(Stroke const&) const = default;
    };

    TavrasDockSettings::Glass glass = TavrasDockSettings::Glass::standard;
    double cornerRadius = 0;
    // 0 or less: no outline.
    double outlineWidth = 0;
    // Nothing: the glass's own light and dark lines.
    std::optional<RGBAColor> outlineColor;
    bool followsAppearance = true;

    static TavrasDockGlassLook of(TavrasDockSettings::Resolved const& settings, double thickness);

    // Outermost first.
    std::vector<Stroke> strokes(bool dark) const;

    bool operator==(TavrasDockGlassLook const&) const = default;
};

}
