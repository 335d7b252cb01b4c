/*
 * Converts a companion toy to and from a JSON object with the same four keys.
 */
#include "TavraKit/BuiltIn/CandidateToy.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CandidateToy CandidateToy::decode(platform::Decoder const& d)
{
    CandidateToy toy;
    toy.id = d.required<std::string>("id");
    toy.name = d.required<std::string>("name");
    toy.sprite = d.required<PixelSprite>("sprite");
    // `for` is a C++ keyword, hence the different field name.
    toy.suits = d.required<std::vector<std::string>>("for");
    return toy;
}

void CandidateToy::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("sprite", sprite);
    e.set("for", suits);
}

}
