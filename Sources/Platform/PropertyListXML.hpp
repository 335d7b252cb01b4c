#pragma once

// The XML form, as the system writes it. For .cpp files of Platform only.
#include "Platform/PropertyList.hpp"

#include <string>
#include <string_view>

namespace tavras::platform::PropertyListXML {

// Whether text that is no binary list is XML rather than OpenStep text
// (which may begin with "<" too, as data).
bool isXML(std::string_view bytes);
PropertyList read(std::string_view bytes);
std::string written(PropertyList const& value);

}
