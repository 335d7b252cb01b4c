#pragma once

#include <set>
#include <string>
#include <vector>

namespace tavras::RetiredCompanionArt {

// The picture files of former custom companions that no other text in the
// documents names; only safe plain media file names. A document that does not
// parse counts for nothing.
std::set<std::string> unusedFiles(std::vector<std::string> const& jsonDocuments);

}
