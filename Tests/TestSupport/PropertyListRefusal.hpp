#pragma once

#include "Platform/PropertyList.hpp"

#include <string>

namespace tavras::test {

// Why the bytes are refused as a property list, or "read".
inline std::string propertyListRefusal(std::string const& bytes)
{
    try {
        (void)platform::PropertyList::parse(bytes);
    } catch (platform::PropertyListError const& error) {
        return error.what();
    }
    return "read";
}

}
