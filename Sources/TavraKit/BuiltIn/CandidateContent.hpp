#pragma once

#include "TavraKit/BuiltIn/CandidateCare.hpp"
#include "TavraKit/BuiltIn/CandidateHome.hpp"
#include "TavraKit/BuiltIn/CandidatePet.hpp"
#include "TavraKit/BuiltIn/CandidateToy.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

struct Look;

// The JSON texts of the content under review, one array each. The library
// ships them all empty; tests pass texts of their own.
struct CandidateTexts {
    std::string_view sprites = "[]";
    std::string_view pets = "[]";
    std::string_view homes = "[]";
    std::string_view toys = "[]";
    std::string_view care = "[]";
    std::string_view looks = "[]";

    static CandidateTexts const& shipped();
};

}

// Read like the built-in catalogue: each call decodes its text afresh,
// validates entry by entry and returns the whole list or throws the first
// failure unchanged.
namespace tavras::BuiltInContent {

// The built-in sprites and the candidate ones in one library; a candidate
// may not reuse a name.
SpriteLibrary spriteLibraryWithCandidates(CandidateTexts const& texts = CandidateTexts::shipped());
std::vector<CandidatePet> candidatePets(SpriteLibrary const& library, CandidateTexts const& texts = CandidateTexts::shipped());
std::vector<CandidateHome> candidateHomes(CandidateTexts const& texts = CandidateTexts::shipped());
std::vector<CandidateToy> candidateToys(CandidateTexts const& texts = CandidateTexts::shipped());
std::vector<CandidateCare> candidateCare(CandidateTexts const& texts = CandidateTexts::shipped());
std::vector<Look> sceneCandidates(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs, CandidateTexts const& texts = CandidateTexts::shipped());

}
