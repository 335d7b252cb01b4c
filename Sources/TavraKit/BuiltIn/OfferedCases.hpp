#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/BuiltIn/CandidateList.hpp"

#include <set>
#include <string>
#include <vector>

namespace tavras {

// The cases a picker offers: all of them in order, less those whose
// candidate id (the kind and the case's stored text) is hidden.
template<platform::StoredEnum E>
std::vector<E> offeredCases(CandidateKind kind, std::set<std::string> const& hiddenIDs = CandidateList::hidden())
{
    std::vector<E> result;
    for (auto value : platform::allCases<E>()) {
        if (!CandidateList::hides(kind, platform::rawValue(value), hiddenIDs))
            result.push_back(value);
    }
    return result;
}

}
