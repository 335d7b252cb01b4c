/*
 * Declares the JSON texts that the BuiltInContent loaders decode; the definitions live in the
 * generated source.
 */
#pragma once

#include <string_view>

// The catalogue texts, generated at build time from the files in Content/.
namespace tavras::BuiltInTexts {

extern std::string_view const sprites1;
extern std::string_view const sprites2;
extern std::string_view const scenes;
extern std::string_view const pets;
extern std::string_view const looks;
extern std::string_view const homes;
extern std::string_view const toys;

// CandidateTexts::shipped() gathers these six, the defaults of the candidate loaders.
extern std::string_view const candidateSprites;
extern std::string_view const candidatePets;
extern std::string_view const candidateHomes;
extern std::string_view const candidateToys;
extern std::string_view const candidateCare;
extern std::string_view const candidateLooks;

}
