#pragma once

#include <cstddef>
#include <string_view>

namespace tavras::platform {

// The property-list library reads nested arrays and dictionaries by
// recursion, so a few hundred kilobytes of nesting exhaust the stack. The
// bytes are measured first, without recursion, and deeper input is refused.
inline constexpr std::size_t maximumPropertyListNesting = 512;

// False when the arrays and dictionaries nest deeper than `limit`, when a
// binary list refers back into itself, or when a binary list's tables
// cannot be followed.
bool nestsWithin(std::string_view bytes, std::size_t limit = maximumPropertyListNesting);

}
