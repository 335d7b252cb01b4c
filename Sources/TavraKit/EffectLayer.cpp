/*
 * Stores an effect as its kind and intensity; decoding requires both, and the intensity is not
 * clamped.
 */
#include "TavraKit/EffectLayer.hpp"

#include "Platform/Json.hpp"

namespace tavras {

EffectLayer EffectLayer::decode(platform::Decoder const& d)
{
    return { d.required<EffectKind>("kind"), d.required<double>("intensity") };
}

void EffectLayer::encode(platform::Encoder& e) const
{
    e.set("kind", kind);
    e.set("intensity", intensity);
}

}
