#pragma once

#include "TavraKit/Morph/MorphOffer.hpp"

#include <set>
#include <string>
#include <vector>

namespace tavras {

// What the converter offers for a selection: the formats, the tools, their
// choices and details, and whether each can run on this Mac. Extensions are
// lower case without the dot; an empty set means they are not known.
namespace MorphCatalog {

std::vector<MorphOffer> conversions(MorphKind kind, std::set<std::string> const& sourceExtensions, MorphCapabilities const& capabilities);
std::vector<MorphOffer> tools(MorphKind kind, int fileCount, MorphCapabilities const& capabilities);
// Zip and Apple Archive, for any selection.
std::vector<MorphOffer> anyFileTools(int fileCount);
bool isAlready(MorphFormat format, MorphKind kind, std::set<std::string> const& sourceExtensions);
// The extensions that count as the format.
std::set<std::string> const& sameFormat(MorphFormat format);

std::string detail(MorphKind converting, MorphFormat to);
std::string detail(MorphTool tool, MorphKind kind);
MorphInput input(MorphTool tool, MorphKind kind, MorphCapabilities const& capabilities);

}

}
