#pragma once

#include "TavraKit/BuiltIn/SceneCandidateEdit.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace tavras {

// The edits of candidate looks, in one file, under texts of the caller's
// choosing.
struct SceneCandidateEditStore {
    std::filesystem::path url;

    static std::filesystem::path defaultURL();

    // A missing or damaged file reads as no edits.
    std::map<std::string, SceneCandidateEdit> load() const;
    // Writes the non-empty edits atomically; throws std::system_error,
    // and never writes over a file that exists and cannot be read.
    void save(std::map<std::string, SceneCandidateEdit> const& edits) const;

    bool operator==(SceneCandidateEditStore const&) const = default;
};

}
