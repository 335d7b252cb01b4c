#pragma once

#include <optional>
#include <string_view>

namespace tavras {

// Whether the product may read the system's Focus state.
enum class FocusAccess { unavailable, notAsked, allowed, denied };

// Why Focus cannot be read, where it cannot.
std::optional<std::string_view> reason(FocusAccess access);

}
