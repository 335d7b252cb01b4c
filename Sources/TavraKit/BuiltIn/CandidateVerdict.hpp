#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// The reviewer's judgement of one candidate in one round.
struct CandidateVerdict {
    enum class Mark { keep, maybe, drop };

    std::optional<Mark> mark {};
    std::string note;

    // A note of spaces still counts as something said.
    bool isEmpty() const { return !mark && note.empty(); }

    static CandidateVerdict decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CandidateVerdict const&) const = default;
};

constexpr platform::EnumTable<CandidateVerdict::Mark, 3> storedTexts(CandidateVerdict::Mark)
{
    using M = CandidateVerdict::Mark;
    return { "Mark", { { { M::keep, "keep" }, { M::maybe, "maybe" }, { M::drop, "drop" } } } };
}

}
