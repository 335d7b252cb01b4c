/*
 * Loads and saves the edits of candidate scenes as one JSON map, leaving out empty edits both
 * ways, so an edit that was emptied reads the same as one never made.
 */
#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"

#include "Platform/Files.hpp"
#include "TavraKit/BuiltIn/ReviewFile.hpp"
#include "TavraKit/SupportFolder.hpp"

namespace tavras {

std::filesystem::path SceneCandidateEditStore::defaultURL()
{
    return platform::applicationSupportFolder() / SupportFolder::name() / "candidate-scene-edits.json";
}

std::map<std::string, SceneCandidateEdit> SceneCandidateEditStore::load() const
{
    auto edits = ReviewFile::read<std::map<std::string, SceneCandidateEdit>>(url).value_or(std::map<std::string, SceneCandidateEdit> {});
    std::erase_if(edits, [](auto const& entry) { return entry.second.isEmpty(); });
    return edits;
}

void SceneCandidateEditStore::save(std::map<std::string, SceneCandidateEdit> const& edits) const
{
    // Filtered on a copy, as the caller's map is const; the result replaces the whole file.
    auto kept = edits;
    std::erase_if(kept, [](auto const& entry) { return entry.second.isEmpty(); });
    ReviewFile::write(url, kept);
}

}
