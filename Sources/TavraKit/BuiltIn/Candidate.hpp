#pragma once

#include "TavraKit/BuiltIn/CandidateKind.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tavras {

// One piece of content under review, as the reviewer sees it.
struct Candidate {
    CandidateKind kind = CandidateKind::scene;
    std::string entry;
    std::string title;

    std::string id() const { return candidateID(kind, entry); }

    // The kind and entry of an id; the entry is everything after the first "/".
    static std::optional<std::pair<CandidateKind, std::string>> parse(std::string_view id);

    // Titles count: two candidates with one id may still differ.
    bool operator==(Candidate const&) const = default;
};

}

template<>
struct std::hash<tavras::Candidate> {
    std::size_t operator()(tavras::Candidate const& c) const noexcept
    {
        auto h = std::hash<std::string> {}(c.id());
        return h ^ (std::hash<std::string> {}(c.title) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
    }
};
