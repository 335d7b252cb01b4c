/*
 * Builds, stores and identifies icon styles. Legacy words and decoded objects mostly pass through
 * make, which bounds the numbers and forces an opaque tint. The key is built from drawn(), so
 * adjustments that a fixed look ignores never reach it, and isOriginal relies on that same text.
 * The hash instead reads the fields as they stand, in step with equality.
 */
#include "TavraKit/IconStyle.hpp"

#include "Platform/Json.hpp"

#include <cmath>
#include <vector>

namespace tavras {

namespace {

double bounded(double value, double lower, double upper, double fallback)
{
    // Must come first: NaN fails both comparisons below and would be returned unchanged.
    if (!std::isfinite(value))
        return fallback;
    if (value <= lower)
        return lower;
    return value > upper ? upper : value;
}

std::string hundredths(double value)
{
    // Rounds half away from zero, so 0.125 becomes 13; values that round to the same hundredth
    // share a key.
    return std::to_string(std::llround(value * 100));
}

}

IconStyle IconStyle::make(Base base, RGBAColor tint, double tintStrength, double transparency, double saturation, double brightness)
{
    return {
        base,
        tint.withAlpha(255),
        bounded(tintStrength, 0, 1, 0),
        bounded(transparency, 0, maxTransparency, 0),
        bounded(saturation, saturationRange.lower, saturationRange.upper, 1),
        bounded(brightness, brightnessRange.lower, brightnessRange.upper, 0),
    };
}

std::optional<IconStyle> IconStyle::fromLegacyTheme(std::string_view word)
{
    if (word == "original")
        return original;
    if (word == "tinted")
        return make(Base::original, defaultTint, 1);
    if (word == "dark")
        return make(Base::dark);
    if (word == "monochrome")
        return make(Base::monochrome);
    if (word == "seeThrough")
        return make(Base::original, RGBAColor::white, 0.6, 0.4, 1, 0.05);
    if (word == "pixel")
        return make(Base::pixel);
    return std::nullopt;
}

IconStyle IconStyle::drawn() const
{
    // The designated initialiser resets the tint and all four adjustments, keeping only the base.
    return isFixedLook(base) ? IconStyle { .base = base } : *this;
}

std::string IconStyle::key() const
{
    auto const keyed = drawn();
    // Order and count are part of the key text: a plain pixel style gives
    // "pixel,original,0,0,100,0".
    std::vector<std::string> parts {
        std::string(platform::rawValue(keyed.base)),
        "original",
        hundredths(keyed.tintStrength),
        hundredths(keyed.transparency),
        hundredths(keyed.saturation),
        hundredths(keyed.brightness),
    };
    // Compared after rounding, so a tint strength of 0.004 still counts as the original style.
    if (parts == std::vector<std::string> { "original", "original", "0", "0", "100", "0" })
        return "own";
    // Without strength the tint has no effect, so styles differing only in an unused tint keep one
    // key.
    if (keyed.tintStrength > 0)
        parts.push_back(keyed.tint.hexString());
    std::string result;
    for (auto const& part : parts) {
        if (!result.empty())
            result += ',';
        result += part;
    }
    return result;
}

bool IconStyle::isOriginal() const
{
    return key() == "own";
}

IconStyle IconStyle::decode(platform::Decoder const& d)
{
    d.requireObject();
    // Each absent value falls back on its own, so one missing field does not discard the others.
    return make(
        d.tolerant<Base>("base").value_or(Base::original),
        d.tolerant<RGBAColor>("tint").value_or(defaultTint),
        d.tolerant<double>("tintStrength").value_or(0),
        d.tolerant<double>("transparency").value_or(0),
        d.tolerant<double>("saturation").value_or(1),
        d.tolerant<double>("brightness").value_or(0));
}

void IconStyle::encode(platform::Encoder& e) const
{
    e.set("base", base);
    e.set("tint", tint);
    e.set("tintStrength", tintStrength);
    e.set("transparency", transparency);
    e.set("saturation", saturation);
    e.set("brightness", brightness);
}

}

std::size_t std::hash<tavras::IconStyle>::operator()(tavras::IconStyle const& style) const noexcept
{
    std::size_t seed = std::hash<std::string_view> {}(tavras::platform::rawValue(style.base));
    // Shifted bits of the running seed are mixed in, so the order of the fields matters to the
    // result.
    auto const combine = [&seed](std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2); };
    for (auto channel : { style.tint.r, style.tint.g, style.tint.b, style.tint.a })
        combine(channel);
    // Equal styles hash alike: -0 equals 0.
    for (double number : { style.tintStrength, style.transparency, style.saturation, style.brightness })
        combine(std::hash<double> {}(number == 0 ? 0.0 : number));
    return seed;
}
