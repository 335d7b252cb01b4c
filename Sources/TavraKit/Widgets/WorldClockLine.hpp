#pragma once

#include "Platform/Date.hpp"
#include "Platform/Locale.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// One world clock as a line: the city, its time and how far it is from here.
struct WorldClockLine {
    std::string city;
    std::string time;
    // "+9 h, Tomorrow", "−3 h", "+5:30"; empty when the zones agree.
    std::string offset;

    // A zone the time-zone data does not know shows the local time.
    static WorldClockLine make(std::string_view zone, platform::Date now, std::string_view localZone, platform::Locale const& locale,
        std::optional<bool> uses24Hour);
    static std::string offsetText(std::string_view of, std::string_view from, platform::Date at, platform::Locale const& locale);

    bool operator==(WorldClockLine const&) const = default;
};

}
