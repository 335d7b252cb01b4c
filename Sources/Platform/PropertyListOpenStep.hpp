#pragma once

// The OpenStep text form, read only: { key = value; }, ( a, b ), <0fbd>
// and quoted or bare texts. For .cpp files of Platform only.
#include "Platform/PropertyList.hpp"

#include <string_view>

namespace tavras::platform::PropertyListOpenStep {

PropertyList read(std::string_view bytes);

}
