/*
 * Loads the content under review beside the built-in catalogue. Each loader takes its text from a
 * CandidateTexts, so a caller can swap the shipped texts for others without touching the loading
 * code. Pets need a sprite library first, and looks need the ids of scenes and pets.
 */
#include "TavraKit/BuiltIn/CandidateContent.hpp"

#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"
#include "TavraKit/BuiltIn/ValidatedList.hpp"
#include "TavraKit/Look.hpp"

namespace tavras {

CandidateTexts const& CandidateTexts::shipped()
{
    // Built once, on the first call. It holds views, not copies of the texts.
    static CandidateTexts const texts {
        .sprites = BuiltInTexts::candidateSprites,
        .pets = BuiltInTexts::candidatePets,
        .homes = BuiltInTexts::candidateHomes,
        .toys = BuiltInTexts::candidateToys,
        .care = BuiltInTexts::candidateCare,
        .looks = BuiltInTexts::candidateLooks,
    };
    return texts;
}

SpriteLibrary BuiltInContent::spriteLibraryWithCandidates(CandidateTexts const& texts)
{
    auto const builtIn = spriteLibrary();
    auto candidates = PixelSprite::decodeList(texts.sprites);
    std::vector<PixelSprite> all;
    all.reserve(builtIn.sprites.size() + candidates.size());
    // The library keeps its sprites by name, so they are put back into a plain list to be joined
    // with the candidates.
    for (auto const& [name, sprite] : builtIn.sprites)
        all.push_back(sprite);
    all.insert(all.end(), std::make_move_iterator(candidates.begin()), std::make_move_iterator(candidates.end()));
    // Names are not compared here; building one library from the joined list is what lets a reused
    // name come to light.
    return SpriteLibrary(all);
}

std::vector<CandidatePet> BuiltInContent::candidatePets(SpriteLibrary const& library, CandidateTexts const& texts)
{
    // A pet drawn with candidate sprites needs the library from spriteLibraryWithCandidates.
    return validatedList<CandidatePet>(texts.pets, [&](CandidatePet const& candidate) { candidate.pet.validate(library); });
}

std::vector<CandidateHome> BuiltInContent::candidateHomes(CandidateTexts const& texts)
{
    // Homes and toys carry their own sprite, so they are checked without a library.
    return validatedList<CandidateHome>(texts.homes, [](CandidateHome const& home) { home.sprite.validate(); });
}

std::vector<CandidateToy> BuiltInContent::candidateToys(CandidateTexts const& texts)
{
    return validatedList<CandidateToy>(texts.toys, [](CandidateToy const& toy) { toy.sprite.validate(); });
}

std::vector<CandidateCare> BuiltInContent::candidateCare(CandidateTexts const& texts)
{
    return platform::decodeJson<std::vector<CandidateCare>>(texts.care);
}

std::vector<Look> BuiltInContent::sceneCandidates(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs, CandidateTexts const& texts)
{
    return validatedList<Look>(texts.looks, [&](Look const& look) { look.validate(sceneIDs, petIDs); });
}

}
