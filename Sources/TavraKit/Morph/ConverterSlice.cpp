/*
 * Gives the wheel's opening keys their display titles, and reads and writes a slice under the keys
 * "action", "choice" and "colour", of which only the action is required.
 */
#include "TavraKit/Morph/ConverterSlice.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::string_view title(ConverterWheelKey key)
{
    return key == ConverterWheelKey::shift ? "\u21E7 Shift" : "\u2303 Control";
}

ConverterSlice ConverterSlice::decode(platform::Decoder const& d)
{
    ConverterSlice slice;
    slice.action = d.required<std::string>("action");
    slice.choice = d.optional<std::string>("choice");
    slice.colour = d.tolerant<RGBAColor>("colour");
    return slice;
}

void ConverterSlice::encode(platform::Encoder& e) const
{
    e.set("action", action);
    e.setIfPresent("choice", choice);
    e.setIfPresent("colour", colour);
}

}
