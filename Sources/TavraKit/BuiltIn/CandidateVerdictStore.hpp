#pragma once

#include "TavraKit/BuiltIn/Candidate.hpp"
#include "TavraKit/BuiltIn/CandidateRound.hpp"
#include "TavraKit/BuiltIn/CandidateVerdict.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tavras {

// The reviewer's verdicts on disk: the round under review in `url`, each
// closed round archived beside it as "<name>-round<n>.json". Holds nothing
// but the location; every call goes to the disk.
struct CandidateVerdictStore {
    std::filesystem::path url;

    static std::filesystem::path defaultURL();

    // A missing or damaged file reads as no verdicts.
    std::map<std::string, CandidateVerdict> load() const;
    // Writes the non-empty verdicts atomically; throws std::system_error,
    // and never writes over a file that exists and cannot be read.
    void save(std::map<std::string, CandidateVerdict> const& verdicts) const;

    // By number, ascending.
    std::vector<CandidateRound> rounds() const;
    int currentRound() const;
    // Archives the current verdicts as the next round and starts an empty
    // file. Throws; a failed step leaves the later ones untaken.
    void startNextRound() const;

    // Without the candidates dropped in any archived round; the current
    // round's verdicts take nothing out of play.
    std::vector<Candidate> inPlay(std::vector<Candidate> const& candidates) const;

    bool operator==(CandidateVerdictStore const&) const = default;

private:
    std::filesystem::path roundURL(int number) const;
    std::vector<int> roundNumbers() const;
    static std::map<std::string, CandidateVerdict> read(std::filesystem::path const& file);
};

}
