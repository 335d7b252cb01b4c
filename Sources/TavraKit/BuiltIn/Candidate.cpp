/*
 * Splits a candidate id at its first slash and accepts it only with a known kind and a non-empty
 * entry.
 */
#include "TavraKit/BuiltIn/Candidate.hpp"

namespace tavras {

std::optional<std::pair<CandidateKind, std::string>> Candidate::parse(std::string_view id)
{
    auto const slash = id.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    auto const kind = platform::fromRawValue<CandidateKind>(id.substr(0, slash));
    if (!kind)
        return std::nullopt;
    // Later slashes stay part of the entry.
    auto const entry = id.substr(slash + 1);
    if (entry.empty())
        return std::nullopt;
    return std::pair { *kind, std::string(entry) };
}

}
