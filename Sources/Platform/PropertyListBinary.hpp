#pragma once

// The binary form ("bplist00"): objects, their offset table and a trailer.
// For .cpp files of Platform only.
#include "Platform/PropertyList.hpp"

#include <string>
#include <string_view>

namespace tavras::platform::PropertyListBinary {

bool isBinary(std::string_view bytes);
PropertyList read(std::string_view bytes);
std::string written(PropertyList const& value);

}
