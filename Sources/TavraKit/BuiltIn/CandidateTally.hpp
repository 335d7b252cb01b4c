#pragma once

#include "TavraKit/BuiltIn/Candidate.hpp"
#include "TavraKit/BuiltIn/CandidateVerdict.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavras {

struct CandidateTally {
    int unjudged = 0;
    int keep = 0;
    int maybe = 0;
    int drop = 0;

    // Counts every listed candidate once per listing; verdicts of unlisted
    // ids are ignored, so the four counts add up to the number of candidates.
    static CandidateTally of(std::vector<Candidate> const& candidates, std::map<std::string, CandidateVerdict> const& verdicts);

    bool operator==(CandidateTally const&) const = default;
};

}
