#include "TavraKit/CursorTrail.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::vector<CursorTrail::Kind> CursorTrail::offeredKinds()
{
    // TODO hidden
    auto const all = platform::allCases<Kind>();
    return { all.begin(), all.end() };
}

CursorTrail CursorTrail::decode(platform::Decoder const& d)
{
    CursorTrail trail;
    trail.kind = d.required<Kind>("kind");
    trail.color = d.required<RGBAColor>("color");
    trail.size = d.required<double>("size");
    trail.amount = d.required<double>("amount");
    return trail;
}

void CursorTrail::encode(platform::Encoder& e) const
{
    e.set("kind", kind);
    e.set("color", color);
    e.set("size", size);
    e.set("amount", amount);
}

}
