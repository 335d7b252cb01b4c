#pragma once

#include "TavraKit/BuiltInPet.hpp"
#include "TavraKit/PixelSprite.hpp"
#include "TavraKit/SceneDefinition.hpp"

#include <set>
#include <string>
#include <vector>

namespace tavras {

struct Look;

}

// The content the product ships: looks, pixel-art scenes, pets and sprites,
// compiled in as JSON texts. Every call reads and validates its text afresh
// and either returns the whole list or throws the first failure unchanged.
// Load in this order: the sprites, then scenes and pets against them, then
// looks against the ids of those scenes and pets.
namespace tavras::BuiltInContent {

SpriteLibrary spriteLibrary();
std::vector<SceneDefinition> scenes(SpriteLibrary const& library);
std::vector<BuiltInPet> pets(SpriteLibrary const& library);
std::vector<Look> looks(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs);
// All of the above in order: the looks against the shipped scenes and pets.
std::vector<Look> shippedLooks();

// The ids of the pets, in catalogue order.
std::vector<std::string> const& finalCompanionIDs();

// Candidate ids of the companions and scenes under review; both ship empty.
std::set<std::string> const& companionCandidateIDs();
std::set<std::string> const& sceneCandidateIDs();

}
