#pragma once

#include <string_view>

namespace tavras::test {

// Entries of a Python dictionary for a plistlib script (which imports
// datetime): what other writers' property lists hold at the edges, dates far
// from now and integers at both ends of the range.
inline constexpr std::string_view plistlibEdgeValues = R"(    "year 1": datetime.datetime(1, 1, 1),
    "year 1869": datetime.datetime(1869, 5, 6, 7, 8, 9),
    "year 2199": datetime.datetime(2199, 12, 31, 23, 59, 59),
    "year 4001": datetime.datetime(4001, 1, 1),
    "largest": 2**64 - 1,
    "smallest": -2**63,
)";

}
