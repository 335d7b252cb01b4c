/*
 * Converts a click effect to and from its stored form and lists the kinds on offer. Reading asks
 * for all three fields as required, so the struct's defaults do not stand in for absent ones.
 */
#include "TavraKit/ClickEffect.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/OfferedCases.hpp"

namespace tavras {

std::vector<ClickEffect::Kind> ClickEffect::offeredKinds()
{
    return offeredCases<Kind>(CandidateKind::clickEffect);
}

ClickEffect ClickEffect::decode(platform::Decoder const& d)
{
    ClickEffect effect;
    effect.kind = d.required<Kind>("kind");
    effect.color = d.required<RGBAColor>("color");
    effect.size = d.required<double>("size");
    return effect;
}

void ClickEffect::encode(platform::Encoder& e) const
{
    e.set("kind", kind);
    e.set("color", color);
    e.set("size", size);
}

}
