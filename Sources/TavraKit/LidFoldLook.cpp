/*
 * Works out how far the picture has faded and which picture point belongs at a panel point.
 * progress builds on workingAngle and the limits of validated; sourceUV stands alone and takes
 * plain angles.
 */
#include "TavraKit/LidFoldLook.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras {

namespace {

double clampedOr(double value, double low, double high, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}

LidFoldLook LidFoldLook::validated() const
{
    LidFoldLook const defaults;
    return {
        clampedOr(fadeAngle, 8, 28, defaults.fadeAngle),
        clampedOr(perspective, 0, 1, defaults.perspective),
        clampedOr(frost, 0, 1, defaults.frost),
        clampedOr(shade, 0, 1, defaults.shade),
    };
}

double LidFoldLook::workingAngle(LidFold const& fold) const
{
    if (!std::isfinite(fold.workingAngle))
        return LidFold::clear.workingAngle;
    // Stays at least 12 degrees above the fade angle, so the divisor in progress can't reach zero;
    // with the default 18 the least is 30.
    return std::clamp(fold.workingAngle, validated().fadeAngle + fadeSpan, 180.0);
}

double LidFoldLook::progress(LidFold const& fold) const
{
    double working = workingAngle(fold);
    double quotient = (working - fold.angle()) / (working - validated().fadeAngle);
    return std::isfinite(quotient) ? std::clamp(quotient, 0.0, 1.0) : 0;
}

std::optional<LidFoldLook::UV> LidFoldLook::sourceUV(double u, double v, double angle, double workingAngle, double aspect)
{
    if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(angle) || !std::isfinite(workingAngle) || !std::isfinite(aspect) || !(aspect > 0))
        return std::nullopt;
    double const toRadians = std::numbers::pi / 180;
    double a = angle * toRadians;
    double w = workingAngle * toRadians;
    double t = 1 - v;
    // From the eye to the panel point, as (height, depth).
    double ph = t * std::sin(a) - eyeHeight;
    double pd = t * std::cos(a) - eyeDistance;
    // Extends the line from the eye through the panel point until it meets the picture's plane at
    // workingAngle. s is the multiple needed: 1 when both angles agree, so the point maps to
    // itself.
    double den = std::cos(w) * ph - std::sin(w) * pd;
    if (std::abs(den) <= 0.00001)
        return std::nullopt;
    double s = -(eyeHeight * std::cos(w) - eyeDistance * std::sin(w)) / den;
    // The plane is met at or behind the eye.
    if (s <= 0)
        return std::nullopt;
    double qh = eyeHeight + s * ph;
    double qd = eyeDistance + s * pd;
    return UV { (u - 0.5) * s + 0.5, 1 - (qh * std::sin(w) + qd * std::cos(w)) };
}

}
