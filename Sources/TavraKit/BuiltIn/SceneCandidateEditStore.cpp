#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/SupportFolder.hpp"

namespace tavras {

std::filesystem::path SceneCandidateEditStore::defaultURL()
{
    return platform::applicationSupportFolder() / SupportFolder::name() / "candidate-scene-edits.json";
}

std::map<std::string, SceneCandidateEdit> SceneCandidateEditStore::load() const
{
    auto const bytes = platform::readFile(url);
    if (!bytes)
        return {};
    std::map<std::string, SceneCandidateEdit> edits;
    try {
        edits = platform::decodeJson<std::map<std::string, SceneCandidateEdit>>(*bytes);
    } catch (platform::DecodingError const&) {
        return {};
    }
    std::erase_if(edits, [](auto const& entry) { return entry.second.isEmpty(); });
    return edits;
}

void SceneCandidateEditStore::save(std::map<std::string, SceneCandidateEdit> const& edits) const
{
    auto kept = edits;
    std::erase_if(kept, [](auto const& entry) { return entry.second.isEmpty(); });
    auto const bytes = platform::encodeJson(kept, { .escapeSlashes = false, .sortedKeys = true, .prettyPrinted = true });
    platform::writeAtomically(url, bytes);
}

}
