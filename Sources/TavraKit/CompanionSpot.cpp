/*
 * Reads and writes a spot, where x and y are required and the display may be absent; the range of
 * the fractions is not checked here but in CompanionChoice::problem().
 */
#include "TavraKit/CompanionSpot.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CompanionSpot CompanionSpot::decode(platform::Decoder const& d)
{
    return { d.optional<std::string>("display"), d.required<double>("x"), d.required<double>("y") };
}

void CompanionSpot::encode(platform::Encoder& e) const
{
    e.setIfPresent("display", display);
    e.set("x", x);
    e.set("y", y);
}

}
