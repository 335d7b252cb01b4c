#include "TavraKit/LidAnimation.hpp"

#include "Platform/Json.hpp"

namespace tavras {

LidAnimationSettings LidAnimationSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    if (auto animation = d.tolerant<LidAnimation>("lidAnimation"))
        return { *animation };
    // Before there was a fold, the only choice was whether to dim.
    if (auto dim = d.tolerant<bool>("dim"))
        return { *dim ? LidAnimation::dim : LidAnimation::off };
    return {};
}

void LidAnimationSettings::encode(platform::Encoder& e) const
{
    e.set("lidAnimation", animation);
}

}
