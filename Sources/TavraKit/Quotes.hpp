#pragma once

#include "Platform/Calendar.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavras {

// One kind sentence a day, the same on every widget all day long.
namespace Quotes {

    inline constexpr std::size_t count = 132;
    inline constexpr std::size_t maximumLength = 80;

    std::array<std::string_view, count> const& all();
    // The first of a few primes that shares no divisor with the count, so
    // that consecutive days visit every sentence once per round.
    int stride();

    // Whole calendar days since 1 January 2000 (negative before it).
    int dayNumber(platform::Date date, platform::Calendar const& calendar);
    std::string_view quote(platform::Date date, platform::Calendar const& calendar);

}

}
