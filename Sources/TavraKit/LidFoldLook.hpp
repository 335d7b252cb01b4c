#pragma once

#include "TavraKit/LidFold.hpp"

#include <optional>

namespace tavras {

// The look of the lid fold. Geometry is a side view with the hinge at the
// origin and lengths in screen heights; picture coordinates (u, v) run 0...1
// with v = 0 at the top edge and v = 1 at the hinge.
struct LidFoldLook {
    // The lid angle at which the picture has faded to black.
    double fadeAngle = 18;
    // Share of the re-projection applied.
    double perspective = 0.8;
    double frost = 0.55;
    // Darkening towards the top of the panel.
    double shade = 0.35;

    // Degrees over which the picture fades out, ending at the fade angle.
    static constexpr double fadeSpan = 12;
    // The viewer's eye, above the hinge and in front of it.
    static constexpr double eyeHeight = 2.3;
    static constexpr double eyeDistance = 2.6;

    struct UV {
        double u = 0;
        double v = 0;
        bool operator==(UV const&) const = default;
    };

    LidFoldLook validated() const;
    double workingAngle(LidFold const& fold) const;
    // 0 at the working angle, 1 at the fade angle, linear between.
    double progress(LidFold const& fold) const;

    // The point of the picture that belongs at panel point (u, v) with the
    // lid at `angle`, for the picture to look as it did at `workingAngle`.
    static std::optional<UV> sourceUV(double u, double v, double angle, double workingAngle, double aspect);

    bool operator==(LidFoldLook const&) const = default;
};

}
