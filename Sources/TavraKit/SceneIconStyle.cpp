/*
 * Turns the stored choice into a drawable style and saves both fields, so an unused custom style
 * survives a round trip.
 */
#include "TavraKit/SceneIconStyle.hpp"

#include "Platform/Json.hpp"

namespace tavras {

IconStyle SceneIconStyle::style() const
{
    return preset(choice).value_or(custom).drawn();
}

SceneIconStyle SceneIconStyle::decode(platform::Decoder const& d)
{
    auto choice = d.required<IconStyleChoice>("choice");
    // A custom style that cannot be read becomes the original one.
    return { choice, d.tolerant<IconStyle>("custom").value_or(IconStyle::original) };
}

void SceneIconStyle::encode(platform::Encoder& e) const
{
    e.set("choice", choice);
    e.set("custom", custom);
}

}
