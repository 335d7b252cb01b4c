#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The band of rows that holds a letterboxed picture, between its dark bars.
namespace tavras::Letterbox {

inline constexpr double darkest = 0.08;
inline constexpr double minimumBar = 0.04;
inline constexpr double symmetry = 0.03;

struct Rows {
    std::size_t from = 0;
    // Not included: the first row of the bottom bar.
    std::size_t upTo = 0;
    bool operator==(Rows const&) const = default;
};

// Brightness of each row from 0 (black) to 1, top row first; nothing when
// the picture is not letterboxed.
std::optional<Rows> picture(std::vector<double> const& rowBrightness);

}
