/*
 * Makes, checks and stores spots; `decode` does not check ranges, so its callers use `isValid`
 * before keeping a spot, as `WidgetInstance::decode` does.
 */
#include "TavraKit/Widgets/WidgetSpot.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

namespace tavras {

WidgetSpot WidgetSpot::make(std::optional<std::string> display, double x, double y, bool free)
{
    // A grid spot carries no flag instead of false, so `encode` writes no key for it.
    return { std::move(display), x, y, free ? std::optional<bool>(true) : std::nullopt };
}

bool WidgetSpot::isValid() const
{
    // Both ends are allowed, and NaN fails the comparison and counts as outside.
    auto const inUnit = [](double value) { return value >= 0 && value <= 1; };
    if (!inUnit(x) || !inUnit(y))
        return false;
    return !display || platform::characterCount(*display) <= maxDisplayLength;
}

WidgetSpot WidgetSpot::decode(platform::Decoder const& d)
{
    return {
        d.optional<std::string>("display"),
        d.required<double>("x"),
        d.required<double>("y"),
        d.optional<bool>("free"),
    };
}

void WidgetSpot::encode(platform::Encoder& e) const
{
    e.setIfPresent("display", display);
    e.set("x", x);
    e.set("y", y);
    e.setIfPresent("free", free);
}

}
