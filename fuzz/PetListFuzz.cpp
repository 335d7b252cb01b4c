// libFuzzer entry: a list of pets, checked against the built-in sprites.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/ContentError.hpp"

// Decodes the bytes as a vector of pets, requires a stable round trip, and validates the pets of
// the second read against a sprite library built on the first call.
int tavras::fuzz::readPetList(std::uint8_t const* data, std::size_t size)
{
    static SpriteLibrary const library = BuiltInContent::spriteLibrary();
    auto const pets = fuzz::stableRoundTrip(
        fuzz::text(data, size), [](std::string_view text) { return platform::decodeJson<std::vector<BuiltInPet>>(text); },
        [](std::vector<BuiltInPet> const& value) { return platform::encodeJson(value); });
    if (!pets)
        return 0;
    for (auto const& pet : *pets) {
        // Caught per pet, so one refused pet does not keep later ones from being validated.
        try {
            pet.validate(library);
        } catch (ContentError const&) {
        }
    }
    return 0;
}

TAVRAS_FUZZ_ENTRY(readPetList)
