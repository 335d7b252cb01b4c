/*
 * Defines the review filter with the stored text of each case, and the two functions that apply
 * it.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/BuiltIn/CandidateTally.hpp"
#include "TavraKit/BuiltIn/CandidateVerdict.hpp"

#include <optional>

namespace tavras {

// Which candidates the review screen lists.
enum class CandidateFilter { all, unjudged, keep, maybe, drop };

// The unnamed argument only selects this overload by enum type; the 5 has to change along with the
// list of cases.
constexpr platform::EnumTable<CandidateFilter, 5> storedTexts(CandidateFilter)
{
    using F = CandidateFilter;
    return { "CandidateFilter", { { { F::all, "all" }, { F::unjudged, "unjudged" }, { F::keep, "keep" }, { F::maybe, "maybe" }, { F::drop, "drop" } } } };
}

bool matches(CandidateFilter filter, std::optional<CandidateVerdict::Mark> mark);
int count(CandidateFilter filter, CandidateTally const& tally);

}
