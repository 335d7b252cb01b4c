#pragma once

// For the catalogue readers' .cpp files only: it brings in the JSON coders.

#include "Platform/Json.hpp"

#include <string_view>
#include <vector>

namespace tavras {

// The whole list decoded from `text`, each entry validated in order; the
// first failure is thrown unchanged and no partial list is returned.
template<class T>
std::vector<T> validatedList(std::string_view text, auto const& validate)
{
    auto list = platform::decodeJson<std::vector<T>>(text);
    for (auto const& entry : list)
        validate(entry);
    return list;
}

}
