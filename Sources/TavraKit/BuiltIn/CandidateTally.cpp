/*
 * Counts candidates by the mark of their verdict, looking each one up by id.
 */
#include "TavraKit/BuiltIn/CandidateTally.hpp"

namespace tavras {

CandidateTally CandidateTally::of(std::vector<Candidate> const& candidates, std::map<std::string, CandidateVerdict> const& verdicts)
{
    CandidateTally tally;
    for (auto const& candidate : candidates) {
        auto const found = verdicts.find(candidate.id());
        // A missing verdict and one without a mark are treated alike, so a note alone leaves its
        // candidate unjudged.
        auto const mark = found == verdicts.end() ? std::nullopt : found->second.mark;
        if (!mark) {
            ++tally.unjudged;
            continue;
        }
        switch (*mark) {
        case CandidateVerdict::Mark::keep: ++tally.keep; break;
        case CandidateVerdict::Mark::maybe: ++tally.maybe; break;
        case CandidateVerdict::Mark::drop: ++tally.drop; break;
        }
    }
    return tally;
}

}
