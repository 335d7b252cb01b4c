#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/BuiltIn/CandidateList.hpp"

#include <set>
#include <string>
#include <vector>

namespace tavras {

// The cases a picker offers: all of them in order, less those whose
// candidate id (the kind and the case's entry) is hidden.
template<platform::StoredEnum E, class Entry>
std::vector<E> offeredCases(CandidateKind kind, Entry entry, std::set<std::string> const& hiddenIDs = CandidateList::hidden())
{
    std::vector<E> result;
    for (auto value : platform::allCases<E>()) {
        if (!CandidateList::hides(kind, entry(value), hiddenIDs))
            result.push_back(value);
    }
    return result;
}

// Most entries are the case's stored text.
template<platform::StoredEnum E>
std::vector<E> offeredCases(CandidateKind kind, std::set<std::string> const& hiddenIDs = CandidateList::hidden())
{
    return offeredCases<E>(kind, [](E value) { return platform::rawValue(value); }, hiddenIDs);
}

}
