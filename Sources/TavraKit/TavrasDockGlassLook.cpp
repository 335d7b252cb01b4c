/*
 * Turns the resolved settings and the dock's thickness into a look, and that look into the outline
 * strokes for a light or dark appearance.
 */
#include "TavraKit/TavrasDockGlassLook.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

TavrasDockGlassLook TavrasDockGlassLook::of(TavrasDockSettings::Resolved const& settings, double thickness)
{
    // Without a setting, a thickness of 60 gives 60 * 0.5 * 0.68 = 20.4, rounded to a radius of
    // 20.
    double const roundness = settings.roundness ? std::clamp(*settings.roundness, 0.0, 1.0) : macRoundness;
    return { settings.glass, std::round(thickness * 0.5 * roundness), settings.outlineWidth, settings.outlineColor, true };
}

std::vector<TavrasDockGlassLook::Stroke> TavrasDockGlassLook::strokes(bool dark) const
{
    double const w = outlineWidth;
    // Written so that a width that is not a number draws nothing.
    if (!(w > 0))
        return {};
    RGBAColor const black { 0, 0, 0, 255 };
    if (w <= hairlineWidth) {
        // An alpha of 255 is lowered to 90 here; one of 40 stays.
        if (outlineColor)
            return { { 0, w, outlineColor->withAlpha(std::min(outlineColor->a, subtleAlpha)) } };
        // The two lines share the width: at 1.0 the black one covers 0 to 0.5, the white one 0.5
        // to 1.
        return {
            { 0, w / 2, black.withAlpha(dark ? 64 : 20) },
            { w / 2, w / 2, RGBAColor::white.withAlpha(dark ? 38 : 64) },
        };
    }
    if (outlineColor)
        return { { 0, w, *outlineColor } };
    return { { 0, w, dark ? RGBAColor::white.withAlpha(115) : black.withAlpha(89) } };
}

}
