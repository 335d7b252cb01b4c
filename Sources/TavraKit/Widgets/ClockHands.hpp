#pragma once

#include "Platform/Date.hpp"

#include <string_view>

namespace tavras {

// Dial positions, not angles: the hour hand on a 12-hour dial with the
// minutes as a fraction, the minute hand on whole minutes.
struct ClockHands {
    double hour = 0;
    double minute = 0;
    // From 20:00 to 05:59.
    bool isNight = false;

    // Throws std::invalid_argument for a zone the time-zone data does not know.
    static ClockHands at(platform::Date date, std::string_view zone);

    bool operator==(ClockHands const&) const = default;
};

}
