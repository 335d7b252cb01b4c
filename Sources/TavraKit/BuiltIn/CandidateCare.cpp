/*
 * Reads and writes a care item as three required strings; the sprite is stored as a name and not
 * looked up here.
 */
#include "TavraKit/BuiltIn/CandidateCare.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CandidateCare CandidateCare::decode(platform::Decoder const& d)
{
    CandidateCare care;
    care.id = d.required<std::string>("id");
    care.name = d.required<std::string>("name");
    care.sprite = d.required<std::string>("sprite");
    return care;
}

void CandidateCare::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("sprite", sprite);
}

}
