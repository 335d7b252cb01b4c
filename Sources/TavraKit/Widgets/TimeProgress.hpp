#pragma once

#include "Platform/Calendar.hpp"

#include <array>

namespace tavras {

// How far the day, month or year has run.
namespace TimeProgress {

    enum class Span { day, month, year };

    constexpr std::array<Span, 3> allSpans() { return { Span::day, Span::month, Span::year }; }

    // 0 to 1.
    double fraction(Span span, platform::Date date, platform::Calendar const& calendar);

}

}
