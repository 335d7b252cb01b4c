/*
 * Reads and writes a trail under four keys that are all required, with no range check on the way,
 * and asks offeredCases for the kinds to offer.
 */
#include "TavraKit/CursorTrail.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/OfferedCases.hpp"

namespace tavras {

std::vector<CursorTrail::Kind> CursorTrail::offeredKinds()
{
    return offeredCases<Kind>(CandidateKind::cursorTrail);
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
