/*
 * Converts a companion home to and from a JSON object, with the same six keys in both directions.
 */
#include "TavraKit/BuiltIn/CandidateHome.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CandidateHome CandidateHome::decode(platform::Decoder const& d)
{
    CandidateHome home;
    home.id = d.required<std::string>("id");
    home.name = d.required<std::string>("name");
    home.napX = d.required<double>("napX");
    home.napLift = d.required<std::int64_t>("napLift");
    home.sprite = d.required<PixelSprite>("sprite");
    // `for` is a C++ keyword, so the field bears another name than its key; `encode` must use the
    // same one.
    home.suits = d.required<std::vector<std::string>>("for");
    return home;
}

void CandidateHome::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("napX", napX);
    e.set("napLift", napLift);
    e.set("sprite", sprite);
    e.set("for", suits);
}

}
