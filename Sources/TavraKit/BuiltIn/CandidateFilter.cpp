/*
 * Answers two questions about a review filter: whether a candidate's mark passes it, and how many
 * candidates of a tally it covers.
 */
#include "TavraKit/BuiltIn/CandidateFilter.hpp"

namespace tavras {

bool matches(CandidateFilter filter, std::optional<CandidateVerdict::Mark> mark)
{
    using Mark = CandidateVerdict::Mark;
    switch (filter) {
    case CandidateFilter::all: return true;
    // An empty optional equals no mark, so an unjudged candidate passes only `all` and this case.
    case CandidateFilter::unjudged: return !mark;
    case CandidateFilter::keep: return mark == Mark::keep;
    case CandidateFilter::maybe: return mark == Mark::maybe;
    case CandidateFilter::drop: return mark == Mark::drop;
    }
    return false;
}

int count(CandidateFilter filter, CandidateTally const& tally)
{
    switch (filter) {
    case CandidateFilter::all: return tally.unjudged + tally.keep + tally.maybe + tally.drop;
    case CandidateFilter::unjudged: return tally.unjudged;
    case CandidateFilter::keep: return tally.keep;
    case CandidateFilter::maybe: return tally.maybe;
    case CandidateFilter::drop: return tally.drop;
    }
    return 0;
}

}
