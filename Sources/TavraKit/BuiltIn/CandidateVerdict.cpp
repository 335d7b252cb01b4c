/*
 * Converts a verdict to and from JSON, where the mark may be absent.
 */
#include "TavraKit/BuiltIn/CandidateVerdict.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CandidateVerdict CandidateVerdict::decode(platform::Decoder const& d)
{
    CandidateVerdict verdict;
    verdict.mark = d.optional<Mark>("mark");
    verdict.note = d.required<std::string>("note");
    return verdict;
}

void CandidateVerdict::encode(platform::Encoder& e) const
{
    e.setIfPresent("mark", mark);
    // Written even when empty, because `decode` requires the key.
    e.set("note", note);
}

}
