#pragma once

#include "TavraKit/BuiltIn/CandidateVerdict.hpp"

#include <map>
#include <string>

namespace tavras {

// An archived round of the review: its number and the verdicts given in it,
// by candidate id.
struct CandidateRound {
    int number = 0;
    std::map<std::string, CandidateVerdict> verdicts;

    bool operator==(CandidateRound const&) const = default;
};

}
