/*
 * Reads, writes and bounds a menu bar decoration. Missing fields and unknown motion or trim names
 * fall back to defaults, and decode() ends in clamped(), so what it returns has an intensity from
 * 0 to 1.
 */
#include "TavraKit/MenuBarDecoration.hpp"

#include "Platform/Json.hpp"

#include <cmath>

namespace tavras {

namespace {

template<class E>
E orNone(std::optional<std::string> const& text)
{
    // The name arrives as plain text, so one that matches no case becomes none instead of an
    // error.
    if (!text)
        return E::none;
    return platform::fromRawValue<E>(*text).value_or(E::none);
}

}

MenuBarDecoration MenuBarDecoration::clamped() const
{
    auto result = *this;
    // This test has to come first: NaN fails both comparisons below and would pass through
    // unchanged. Infinity becomes 0.5 here, not 1.
    if (!std::isfinite(intensity))
        result.intensity = defaultIntensity;
    else if (intensity <= 0)
        result.intensity = 0;
    else if (intensity > 1)
        result.intensity = 1;
    return result;
}

MenuBarDecoration MenuBarDecoration::decode(platform::Decoder const& d)
{
    d.requireObject();
    MenuBarDecoration result;
    result.motion = orNone<Motion>(d.optional<std::string>("motion"));
    result.trim = orNone<Trim>(d.optional<std::string>("trim"));
    result.color = d.optional<RGBAColor>("color").value_or(RGBAColor::white);
    result.intensity = d.optional<double>("intensity").value_or(defaultIntensity);
    result.motionColor = d.optional<RGBAColor>("motionColor");
    result.trimColor = d.optional<RGBAColor>("trimColor");
    return result.clamped();
}

void MenuBarDecoration::encode(platform::Encoder& e) const
{
    e.set("motion", motion);
    e.set("trim", trim);
    e.set("color", color);
    e.set("intensity", intensity);
    e.setIfPresent("motionColor", motionColor);
    e.setIfPresent("trimColor", trimColor);
}

}
