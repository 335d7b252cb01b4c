#pragma once

#include <algorithm>

namespace tavras {

namespace DecorationFrequency {

struct Range {
    double lower = 0;
    double upper = 0;
    bool operator==(Range const&) const = default;
};

// The range of the first wait before an occasional decoration event, never past `limit`.
constexpr Range firstWait(double limit)
{
    return { std::min(0.5, limit), std::min(2.5, limit) };
}

}

}
