/*
 * Decodes a candidate in two steps from one decoder: the pet's fields, then `remakeOf`.
 */
#include "TavraKit/BuiltIn/CandidatePet.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CandidatePet CandidatePet::decode(platform::Decoder const& d)
{
    CandidatePet candidate;
    candidate.pet = BuiltInPet::decode(d);
    candidate.remakeOf = d.optional<std::string>("remakeOf");
    return candidate;
}

}
