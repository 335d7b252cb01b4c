/*
 * Stores a decoration under the keys "style" and "color", both required on reading, and takes the
 * styles on offer from the filter for notch candidates.
 */
#include "TavraKit/NotchDecoration.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/OfferedCases.hpp"

namespace tavras {

std::vector<NotchDecoration::Style> NotchDecoration::offeredStyles()
{
    return offeredCases<Style>(CandidateKind::notch);
}

NotchDecoration NotchDecoration::decode(platform::Decoder const& d)
{
    auto style = d.required<Style>("style");
    return { style, d.required<RGBAColor>("color") };
}

void NotchDecoration::encode(platform::Encoder& e) const
{
    e.set("style", style);
    e.set("color", color);
}

}
